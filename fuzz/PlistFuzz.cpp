// A property list of a particle system ("Particles/FireParticle.plist"):
// parsed, and the system started, run and drawn.
#include "FuzzWorld.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"

// The same text is used twice: parsed directly with the result dropped, then written as an asset
// that the particle system loads by name. Text the system refuses ends the input early. Otherwise
// twenty frames let particles build up before the single draw, and five more run after the stop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    const std::string xml = fuzz::text(data, size);
    (void)engine::PlistDictionary::parse(xml);
    fuzz::writeAsset("Particles/Fuzz.plist", xml);
    auto particles = engine::ParticleSystem::create("Particles\\Fuzz.plist");
    if (!particles) {
        return 0;
    }
    auto scene = engine::Scene::create();
    scene->addChild(particles, 100, "particle");
    engine::director().runWithScene(scene);
    particles->resetSystem();
    particles->setPosition({220, 330});
    fuzz::runFrames(20);
    engine::director().drawFrame(engine::director().getView()->renderer());
    particles->stopSystem();
    fuzz::runFrames(5);
    return 0;
}
