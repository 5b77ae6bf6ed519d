#pragma once

// The force field affector and the field behind it: the gradient of fractal improved Perlin noise
// over a box of the world, sampled by central differences.

#include <cstdint>
#include <memory>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Fractal improved noise (Ken Perlin, 2002) in double precision.
class PUNoise3D {
public:
    virtual ~PUNoise3D() = default;
    void initialise(unsigned short octaves, double frequency, double amplitude, double persistence);
    double noise(double x, double y, double z) const;
    const int* getPermutation() const { return _permutation; }

private:
    double improvedNoise(double x, double y, double z) const;

    int _permutation[512] = {};
    unsigned short _octaves = 2;
    double _frequency = 1;
    double _amplitude = 1;
    double _persistence = 1;
};

class PUForceFieldCalculationFactory {
public:
    virtual ~PUForceFieldCalculationFactory() = default;
    virtual void generate(unsigned forceFieldSize, unsigned short octaves, double frequency, double amplitude,
                          double persistence, const Vec3& worldSize) = 0;
    // position is relative to the field box's minimum corner.
    virtual void sampleForce(const Vec3& position, Vec3& force, float delta) = 0;
    virtual unsigned short getOctaves() const { return _octaves; }
    virtual void setOctaves(unsigned short octaves);
    virtual double getFrequency() const { return _frequency; }
    virtual void setFrequency(double frequency);
    virtual double getAmplitude() const { return _amplitude; }
    virtual void setAmplitude(double amplitude);
    virtual double getPersistence() const { return _persistence; }
    virtual void setPersistence(double persistence);
    virtual unsigned getForceFieldSize() const { return 1; }
    virtual void setForceFieldSize(unsigned forceFieldSize);
    virtual const Vec3& getWorldSize() const { return _worldSize; }
    virtual void setWorldSize(const Vec3& worldSize);

protected:
    void regenerate() { generate(getForceFieldSize(), _octaves, _frequency, _amplitude, _persistence, _worldSize); }

    PUNoise3D _noise;
    unsigned short _octaves = 2;
    double _frequency = 1;
    double _amplitude = 1;
    double _persistence = 1;
    Vec3 _mapScale;
    Vec3 _worldSize = Vec3(500, 500, 500);
    Vec3 _mappedPosition;
};

class PURealTimeForceFieldCalculationFactory : public PUForceFieldCalculationFactory {
public:
    void generate(unsigned forceFieldSize, unsigned short octaves, double frequency, double amplitude,
                  double persistence, const Vec3& worldSize) override;
    void sampleForce(const Vec3& position, Vec3& force, float delta) override;
};

class PUForceField {
public:
    enum ForceFieldType : int32_t { FORCEFIELD_REALTIME = 0, FORCEFIELD_MATRIX = 1 };

    virtual ~PUForceField() = default;
    virtual void initialise(ForceFieldType type, const Vec3& position, unsigned forceFieldSize, unsigned short octaves,
                            double frequency, double amplitude, double persistence, const Vec3& worldSize);
    virtual void initialiseCalculation(ForceFieldType type, unsigned forceFieldSize, unsigned short octaves,
                                       double frequency, double amplitude, double persistence, const Vec3& worldSize);
    void sampleForce(const Vec3& position, Vec3& force, float delta);
    void setForceFieldType(ForceFieldType type);
    ForceFieldType getForceFieldType() const { return _forceFieldType; }
    void setOctaves(unsigned short octaves);
    void setFrequency(double frequency);
    void setAmplitude(double amplitude);
    void setPersistence(double persistence);
    void setForceFieldSize(unsigned forceFieldSize);
    void setWorldSize(const Vec3& worldSize);
    void setForceFieldPositionBase(const Vec3& position) { _forceFieldPositionBase = position; }
    const Vec3& getForceFieldPositionBase() const { return _forceFieldPositionBase; }
    bool hasCalculation() const { return _calculation != nullptr; }

private:
    unsigned short _octaves = 2;
    double _frequency = 1;
    double _amplitude = 1;
    double _persistence = 1;
    Vec3 _worldSize = Vec3(500, 500, 500);
    unsigned _forceFieldSize = 64;
    std::unique_ptr<PUForceFieldCalculationFactory> _calculation;
    Vec3 _forceFieldPositionBase;
    ForceFieldType _forceFieldType = FORCEFIELD_REALTIME;
};

// Pushes particles with the force of a noise field laid over a box around the affector, which can
// sway along a movement vector.
class PUForceFieldAffector : public PUAffector {
public:
    static PUForceFieldAffector* create();

    void setForceFieldType(PUForceField::ForceFieldType type);
    void setDelta(float delta) { _delta = delta; }
    void setScaleForce(float scale) { _scaleForce = scale; }
    float getScaleForce() const { return _scaleForce; }
    void setOctaves(unsigned short octaves);
    unsigned short getOctaves() const { return _octaves; }
    void setFrequency(double frequency);
    void setAmplitude(double amplitude);
    void setPersistence(double persistence);
    void setForceFieldSize(unsigned forceFieldSize);
    void setWorldSize(const Vec3& worldSize);
    void setIgnoreNegativeX(bool ignore) { _ignoreNegativeX = ignore; }
    void setIgnoreNegativeY(bool ignore) { _ignoreNegativeY = ignore; }
    void setIgnoreNegativeZ(bool ignore) { _ignoreNegativeZ = ignore; }
    void setMovement(const Vec3& movement);
    void setMovementFrequency(float seconds);
    bool isMovementSet() const { return _movementSet; }
    float getMovementFrequencyCount() const { return _movementFrequencyCount; }
    void setSuppressGeneration(bool suppress) { _suppressGeneration = suppress; }
    PUForceField& getForceField() { return _forceField; }
    const Vec3& getForce() const { return _force; }

    void handleSystemStart() override { _movementFrequencyCount = 0; }
    void prepareResources() override;
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    // Stores a setting and, unless generation is suppressed, hands it to the field.
    template <typename V, typename A>
    void store(V& setting, const V& value, void (PUForceField::*forward)(A))
    {
        setting = value;
        if (!_suppressGeneration) (_forceField.*forward)(value);
    }

    PUForceField _forceField;
    PUForceField::ForceFieldType _forceFieldType = PUForceField::FORCEFIELD_REALTIME;
    float _delta = 1;
    Vec3 _force;
    float _scaleForce = 400;
    unsigned short _octaves = 2;
    double _frequency = 1;
    double _amplitude = 1;
    double _persistence = 3;
    unsigned _forceFieldSize = 64;
    Vec3 _worldSize = Vec3(500, 500, 500);
    bool _ignoreNegativeX = false;
    bool _ignoreNegativeY = false;
    bool _ignoreNegativeZ = false;
    Vec3 _movement = Vec3(500, 0, 0);
    bool _movementSet = false;
    float _movementFrequency = 5;
    float _movementFrequencyCount = 0;
    Vec3 _displacement;
    Vec3 _basePosition;
    bool _suppressGeneration = false;
};

class PUForceFieldAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
