#pragma once
// Particle systems: many small textured quads born at the emitter, moving
// under gravity, radial and tangential acceleration (or around the emitter on
// a radius), changing size, spin and colour over their lives. Systems are
// read from property-list files in the Particle Designer key set, or made
// ready-made (explosion, flower).

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <string>
#include <vector>

namespace engine {

class ParticleSystem : public Node {
  public:
    enum class EmitterMode { Gravity, Radius };
    // Free: born particles stay where they are when the emitter moves.
    enum class PositionType { Free, Relative };

    // Null when the file is missing or is not a particle plist.
    static Ptr<ParticleSystem> create(const std::string& plistFile);
    static Ptr<ParticleSystem> createWithTotalParticles(int count);

    // --- Life of the system ------------------------------------------------
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    // Seconds the emitter emits; -1 emits for ever.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // At most kMaxParticles: a file asking for millions would take the memory
    // and the frame time of the whole game.
    void setTotalParticles(int count);
    static constexpr int kMaxParticles = 2000;
    int getTotalParticles() const { return total_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }

    // --- Looks ----------------------------------------------------------------
    void setTexture(const Ptr<Texture>& texture);
    void setTextureWithRect(const Ptr<Texture>& texture, Rect rect);
    const Ptr<Texture>& getTexture() const { return texture_; }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    void setLife(float seconds) { life_ = seconds; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    void setStartSize(float size) { startSize_ = size; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    void setEndSize(float size) { endSize_ = size; } // -1: the start size
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    void setStartColor(Color4F color) { startColor_ = color; }
    void setStartColorVar(Color4F color) { startColorVar_ = color; }
    void setEndColor(Color4F color) { endColor_ = color; }
    void setEndColorVar(Color4F color) { endColorVar_ = color; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }

    // --- Motion ---------------------------------------------------------------
    void setEmitterMode(EmitterMode mode) { mode_ = mode; }
    void setPositionType(PositionType type) { positionType_ = type; }
    void setPosVar(Vec2 variance) { posVar_ = variance; }
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setSpeed(float speed) { speed_ = speed; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
    void setStartRadius(float r) { startRadius_ = r; }
    void setStartRadiusVar(float r) { startRadiusVar_ = r; }
    void setEndRadius(float r) { endRadius_ = r; }
    void setEndRadiusVar(float r) { endRadiusVar_ = r; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }

    // Advances every particle and the emitter (called every frame while running).
    void update(float dt);
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
    std::string imageName() const override { return texture_ ? texture_->name() : std::string{}; }

  protected:
    ParticleSystem();
    bool loadPlist(const std::string& plistFile);

  private:
    struct Particle {
        Vec2 position;  // world space when free, else the emitter's space
        Vec2 direction; // velocity in gravity mode
        Vec2 origin;    // where it was born, for radial acceleration
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, radius = 0, deltaRadius = 0, degreesPerSecond = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    void emitOne();

    std::vector<Particle> particles_;
    int total_ = 100;
    bool active_ = true;
    bool autoRemove_ = false;
    float duration_ = -1;
    float elapsed_ = 0;
    float emissionRate_ = 10;
    float emitCounter_ = 0;

    Ptr<Texture> texture_;
    Rect textureRect_;
    bool additive_ = false;

    EmitterMode mode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    Vec2 posVar_;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float startSize_ = 10, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
};

// A short burst in every direction, fading out.
class ParticleExplosion : public ParticleSystem {
  public:
    static Ptr<ParticleExplosion> create();
    static Ptr<ParticleExplosion> createWithTotalParticles(int count);

  private:
    ParticleExplosion() = default;
};

// Petals that swirl out of the centre and circle it.
class ParticleFlower : public ParticleSystem {
  public:
    static Ptr<ParticleFlower> create();
    static Ptr<ParticleFlower> createWithTotalParticles(int count);

  private:
    ParticleFlower() = default;
};

// A soft round glow the ready-made systems draw with until given a texture.
Ptr<Texture> defaultParticleTexture();

} // namespace engine
