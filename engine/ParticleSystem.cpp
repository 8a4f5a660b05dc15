/*
 * Simulates and draws particles that share one texture rectangle. Settings come from a plist or
 * from setters; update(), scheduled by the constructor, emits particles at the set rate, moves the
 * live ones and erases the dead, and draw() sends what remains to the renderer as one batch of
 * tinted quads. emitOne() picks a particle's random values once, at birth, and stores its changes
 * per second, so later frames only add them up. Gravity and the emitter mode are the exception:
 * update() reads them from the system each frame, so changing them affects particles already in
 * flight.
 */
#include "engine/ParticleSystem.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace engine {

namespace {

float radians(float degrees) {
    return degrees * static_cast<float>(std::numbers::pi) / 180.0f;
}
// Base 1.2 and variance 0.6 with a draw of -0.5 give 0.9. A large variance can carry the result
// below zero, so callers that need a floor apply it themselves.
float varied(float base, float variance) {
    return base + variance * random().nextSigned();
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel gets its own draw, so a variance shifts the hue as well as the brightness.
Color4F variedColor(Color4F base, Color4F variance) {
    return {clamp01(varied(base.r, variance.r)), clamp01(varied(base.g, variance.g)),
            clamp01(varied(base.b, variance.b)), clamp01(varied(base.a, variance.a))};
}

// The prefix "startColor" reads the keys startColorRed, startColorGreen, startColorBlue and
// startColorAlpha.
Color4F colorFrom(const PlistDictionary& plist, const std::string& prefix) {
    return {plist.getFloat(prefix + "Red"), plist.getFloat(prefix + "Green"), plist.getFloat(prefix + "Blue"),
            plist.getFloat(prefix + "Alpha")};
}

// GL_ONE as the destination factor means light adds up.
constexpr int kBlendOne = 1;

} // namespace

// Built on the first call and shared by every system after that. A null from a failed surface is
// kept as well; setTexture() ignores it, and a system with no texture draws nothing.
Ptr<Texture> defaultParticleTexture() {
    static Ptr<Texture> glow = [] {
        constexpr int kSize = 32;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            return Ptr<Texture>();
        }
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres map to -1 to 1 across the square, so the glow is symmetric about
                // the middle, between pixels 15 and 16.
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                // Past the inscribed circle this would be negative; clamping leaves the corners
                // fully transparent.
                float fall = clamp01(1 - std::sqrt(dx * dx + dy * dy));
                Uint8* p = pixels + y * surface->pitch + x * 4;
                p[0] = p[1] = p[2] = 255;
                // Squaring makes the edge fade softly. Pixel (15, 15) lies 0.044 from the centre,
                // so fall is 0.956 and alpha 232; halfway out, fall is 0.5 and alpha only 63.
                p[3] = static_cast<Uint8>(255 * fall * fall);
            }
        }
        return Texture::createFromSurface(surface, "particle-glow");
    }();
    return glow;
}

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
    schedule([this](float dt) { update(dt); }, "particles");
}

// Null when the plist cannot be loaded; the half-made system is then released with its Ptr.
Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Ptr<ParticleSystem> system(new ParticleSystem());
    return system->loadPlist(plistFile) ? system : nullptr;
}

Ptr<ParticleSystem> ParticleSystem::createWithTotalParticles(int count) {
    Ptr<ParticleSystem> system(new ParticleSystem());
    system->setTotalParticles(count);
    system->setTexture(defaultParticleTexture());
    return system;
}

bool ParticleSystem::loadPlist(const std::string& plistFile) {
    std::string name = FileUtils::normaliseName(plistFile);
    auto plist = PlistDictionary::parse(files().getStringFromFile(name));
    if (!plist || !plist->has("maxParticles")) {
        return false;
    }
    // The warning reports the number asked for; setTotalParticles() does the clamping.
    int wanted = plist->getInt("maxParticles", 100);
    if (wanted > kMaxParticles) {
        std::fprintf(stderr, "particles: %s asks for %d particles; it gets %d\n", name.c_str(), wanted,
                     kMaxParticles);
    }
    setTotalParticles(wanted);
    angle_ = plist->getFloat("angle");
    angleVar_ = plist->getFloat("angleVariance");
    // A negative duration means emission without end, which is what a plist lacking the key gets.
    duration_ = plist->getFloat("duration", -1);
    additive_ = plist->getInt("blendFuncDestination") == kBlendOne;
    startColor_ = colorFrom(*plist, "startColor");
    startColorVar_ = colorFrom(*plist, "startColorVariance");
    endColor_ = colorFrom(*plist, "finishColor");
    endColorVar_ = colorFrom(*plist, "finishColorVariance");
    startSize_ = plist->getFloat("startParticleSize");
    startSizeVar_ = plist->getFloat("startParticleSizeVariance");
    // A negative finish size tells emitOne() to keep the start size for the whole life.
    endSize_ = plist->getFloat("finishParticleSize", -1);
    endSizeVar_ = plist->getFloat("finishParticleSizeVariance");
    posVar_ = {plist->getFloat("sourcePositionVariancex"), plist->getFloat("sourcePositionVariancey")};
    startSpin_ = plist->getFloat("rotationStart");
    startSpinVar_ = plist->getFloat("rotationStartVariance");
    endSpin_ = plist->getFloat("rotationEnd");
    endSpinVar_ = plist->getFloat("rotationEndVariance");
    mode_ = plist->getInt("emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    gravity_ = {plist->getFloat("gravityx"), plist->getFloat("gravityy")};
    speed_ = plist->getFloat("speed");
    speedVar_ = plist->getFloat("speedVariance");
    radialAccel_ = plist->getFloat("radialAcceleration");
    radialAccelVar_ = plist->getFloat("radialAccelVariance");
    tangentialAccel_ = plist->getFloat("tangentialAcceleration");
    tangentialAccelVar_ = plist->getFloat("tangentialAccelVariance");
    // In radius mode a particle travels from maxRadius at birth to minRadius at death.
    startRadius_ = plist->getFloat("maxRadius");
    startRadiusVar_ = plist->getFloat("maxRadiusVariance");
    endRadius_ = plist->getFloat("minRadius");
    endRadiusVar_ = plist->getFloat("minRadiusVariance");
    rotatePerSecond_ = plist->getFloat("rotatePerSecond");
    rotatePerSecondVar_ = plist->getFloat("rotatePerSecondVariance");
    life_ = plist->getFloat("particleLifespan", 1);
    lifeVar_ = plist->getFloat("particleLifespanVariance");
    // Emitting the total over one mean life keeps the system about full: 100 particles living 2
    // seconds make 50 a second. With a life of zero the total itself serves as the rate, which
    // avoids dividing by zero.
    emissionRate_ = life_ > 0 ? static_cast<float>(total_) / life_ : static_cast<float>(total_);
    positionType_ = plist->getInt("positionType") == 0 ? PositionType::Free : PositionType::Relative;

    // The texture is named relative to the plist's own folder.
    std::string textureName = plist->getString("textureFileName");
    // "fx/star.plist" gives "fx/"; a name without a slash gives an empty folder.
    std::string folder = name.substr(0, name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    Ptr<Texture> texture;
    if (!textureName.empty()) {
        texture = textures().addImage(folder + textureName);
        // The folder did not have it, so the name is tried as written before falling back to the
        // glow.
        if (!texture) {
            texture = textures().addImage(textureName);
        }
    }
    setTexture(texture ? texture : defaultParticleTexture());
    return true;
}

// Reserving up to the cap means emission never reallocates the vector. Lowering the total removes
// no live particles; update() just emits none until the number falls below it.
void ParticleSystem::setTotalParticles(int count) {
    total_ = std::clamp(count, 0, kMaxParticles);
    particles_.reserve(static_cast<std::size_t>(total_));
}

// A null texture leaves the current picture in place.
void ParticleSystem::setTexture(const Ptr<Texture>& texture) {
    if (texture) {
        setTextureWithRect(
            texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
    }
}

void ParticleSystem::setTextureWithRect(const Ptr<Texture>& texture, Rect rect) {
    texture_ = texture;
    textureRect_ = rect;
    markFrameChanged();
}

// Starts over from an empty system. The frame is marked because particles that were on screen
// vanish at once.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    markFrameChanged();
}

// Only emission ends here: update() goes on moving the live particles until they die.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::emitOne() {
    Particle p;
    p.timeToLive = std::max(0.0f, varied(life_, lifeVar_));
    // A free particle starts from the emitter's window position at birth and stays behind when the
    // emitter moves; a relative one is measured from the emitter's own zero point.
    Vec2 origin = positionType_ == PositionType::Free ? worldPosition() : Vec2{};
    p.position = origin + Vec2{posVar_.x * random().nextSigned(), posVar_.y * random().nextSigned()};
    p.origin = origin;
    Color4F start = variedColor(startColor_, startColorVar_);
    Color4F end = variedColor(endColor_, endColorVar_);
    p.color = start;
    // The floor guards the divisions below. timeToLive itself may still be 0, and the particle is
    // then erased in the same update().
    float life = std::max(p.timeToLive, 1e-4f);
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = std::max(0.0f, varied(startSize_, startSizeVar_));
    float endSize = endSize_ < 0 ? p.size : std::max(0.0f, varied(endSize_, endSizeVar_));
    // Going from size 16 to 2 over 2 seconds stores -7 a second.
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = varied(startSpin_, startSpinVar_);
    p.deltaRotation = (varied(endSpin_, endSpinVar_) - p.rotation) / life;
    float direction = radians(varied(angle_, angleVar_));
    if (mode_ == EmitterMode::Gravity) {
        float speed = varied(speed_, speedVar_);
        // The vector carries the speed too: it is a velocity, not a unit direction.
        p.direction = Vec2{std::cos(direction), std::sin(direction)} * speed;
        p.radialAccel = varied(radialAccel_, radialAccelVar_);
        p.tangentialAccel = varied(tangentialAccel_, tangentialAccelVar_);
    } else {
        p.radius = varied(startRadius_, startRadiusVar_);
        p.deltaRadius = (varied(endRadius_, endRadiusVar_) - p.radius) / life;
        p.angle = direction;
        // Holds radians per second despite the field's name, since update() adds it to an angle in
        // radians.
        p.degreesPerSecond = radians(varied(rotatePerSecond_, rotatePerSecondVar_));
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Live particles move every frame; the last one gone leaves a frame to draw too.
    if (!particles_.empty()) {
        markFrameChanged();
    }
    if (active_ && emissionRate_ > 0) {
        // Seconds between two particles.
        float rate = 1.0f / emissionRate_;
        // The counter stands still while the system is full, so time spent waiting does not build
        // up into a burst once places come free.
        if (static_cast<int>(particles_.size()) < total_) {
            emitCounter_ += dt;
        }
        // At 50 a second the interval is 0.02. A frame of 0.05 starting from a zero counter emits
        // at 0.05, 0.03 and 0.01, three particles, and leaves -0.01 to be made up by the next
        // frame.
        while (static_cast<int>(particles_.size()) < total_ && emitCounter_ > 0) {
            emitOne();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ > duration_) {
            stopSystem();
        }
    }
    // Particles emitted just above are moved here too, by the full dt.
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        // Erasing waits until after the loop, so that the vector does not change while it is
        // walked.
        if (p.timeToLive <= 0) {
            continue;
        }
        if (mode_ == EmitterMode::Gravity) {
            Vec2 offset = p.position - p.origin;
            float distance = offset.length();
            // A particle exactly on its origin has no outward direction, so it feels gravity
            // alone.
            Vec2 radial = distance > 0 ? offset / distance : Vec2{};
            // The outward direction turned a quarter: (1, 0) becomes (0, 1). A positive radial
            // acceleration pushes away from the origin, a negative one pulls back.
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes first and the position then uses the new value; swapping the two
            // lines would alter every path.
            p.direction += accel * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Computed afresh from the origin, so the random offset given by emitOne() does not
            // last in this mode. The minus signs put angle 0 at the origin's left: radius 10 lands
            // at (-10, 0).
            p.position = p.origin + Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                   clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    // Covers a system that was empty on entry and has just emitted its first particles.
    if (!particles_.empty()) {
        markFrameChanged();
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // The parent may hold the last reference; this one keeps the object alive until the
        // removal has returned.
        Ptr<Node> self(this);
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (!texture_ || particles_.empty()) {
        return;
    }
    // Free particles live in window space; relative ones move with the emitter.
    AffineTransform toWindow = positionType_ == PositionType::Free ? AffineTransform::identity() : world;
    std::vector<TintedQuad> quads;
    quads.reserve(particles_.size());
    for (const auto& p : particles_) {
        float half = p.size / 2;
        float c = std::cos(radians(p.rotation)), s = std::sin(radians(p.rotation));
        // Turns a corner about the particle's centre, then places it in the window. At 90 degrees
        // (1, 0) goes to (0, -1).
        auto corner = [&](float x, float y) {
            return toWindow.apply(p.position + Vec2{x * c + y * s, -x * s + y * c});
        };
        // The node's opacity scales alpha only: 0.5 at opacity 200 gives 100. Channels stay within
        // 0 to 1 from birth on, so the rounded values fit a byte.
        auto alpha = static_cast<std::uint8_t>(std::lround(p.color.a * opacity));
        Color4B color{static_cast<std::uint8_t>(std::lround(p.color.r * 255)),
                      static_cast<std::uint8_t>(std::lround(p.color.g * 255)),
                      static_cast<std::uint8_t>(std::lround(p.color.b * 255)), alpha};
        // Corners go row by row, not around the edge. The quad is square whatever the shape of the
        // texture rectangle.
        quads.push_back(
            {{corner(-half, -half), corner(half, -half), corner(-half, half), corner(half, half)}, color});
    }
    renderer.drawTexturedQuads(*texture_, textureRect_, quads,
                               additive_ ? BlendMode::Additive : BlendMode::Alpha);
}

// --- Ready-made systems ------------------------------------------------------------------

Ptr<ParticleExplosion> ParticleExplosion::create() {
    return createWithTotalParticles(120);
}

Ptr<ParticleExplosion> ParticleExplosion::createWithTotalParticles(int count) {
    Ptr<ParticleExplosion> burst(new ParticleExplosion());
    burst->setTotalParticles(count);
    burst->setTexture(defaultParticleTexture());
    burst->setDuration(0.1f);
    // The whole count leaves within the 0.1 second duration: 120 particles make 1200 a second.
    burst->setEmissionRate(static_cast<float>(count) / 0.1f);
    burst->setAngle(90);
    burst->setAngleVar(360);
    burst->setSpeed(80);
    burst->setSpeedVar(40);
    burst->setGravity({0, 0});
    burst->setLife(1.2f);
    burst->setLifeVar(0.6f);
    burst->setStartSize(16);
    burst->setStartSizeVar(8);
    burst->setEndSize(2);
    burst->setStartColor({1.0f, 0.85f, 0.4f, 1});
    burst->setStartColorVar({0.2f, 0.2f, 0.2f, 0});
    // Alpha runs to 0, so sparks fade out instead of popping away.
    burst->setEndColor({1.0f, 0.5f, 0.3f, 0});
    burst->setBlendAdditive(false);
    return burst;
}

Ptr<ParticleFlower> ParticleFlower::create() {
    return createWithTotalParticles(200);
}

Ptr<ParticleFlower> ParticleFlower::createWithTotalParticles(int count) {
    Ptr<ParticleFlower> flower(new ParticleFlower());
    flower->setTotalParticles(count);
    flower->setTexture(defaultParticleTexture());
    flower->setDuration(-1);
    flower->setLife(3.5f);
    flower->setLifeVar(1.0f);
    // Matches the mean life of 3.5 seconds: 200 particles give about 57 a second, which holds the
    // number alive near the total.
    flower->setEmissionRate(static_cast<float>(count) / 3.5f);
    flower->setAngle(90);
    flower->setAngleVar(360);
    flower->setSpeed(70);
    flower->setSpeedVar(12);
    // Pulls petals back towards the centre while the tangential acceleration bends their paths
    // sideways.
    flower->setRadialAccel(-55);
    flower->setTangentialAccel(18);
    flower->setPosVar({0, 0});
    flower->setStartSize(28);
    flower->setStartSizeVar(10);
    flower->setEndSize(-1);
    flower->setStartColor({1.0f, 0.55f, 0.75f, 1});
    flower->setStartColorVar({0.3f, 0.3f, 0.3f, 0.2f});
    flower->setEndColor({0.5f, 0.4f, 1.0f, 0});
    flower->setEndColorVar({0.1f, 0.1f, 0.1f, 0.1f});
    flower->setBlendAdditive(true);
    return flower;
}

} // namespace engine
