#include "extensions/particle3d/VXPUForceFieldAffector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "extensions/particle3d/VXPUAffectorKinds.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "vexel/core/VXLimits.h"

namespace vexel {

namespace {

// The permutation of the improved-noise reference (Perlin, 2002).
const int kPerlinPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
};

double fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double lerp(double t, double a, double b)
{
    return a + t * (b - a);
}

double gradient(int hash, double x, double y, double z)
{
    int h = hash & 15;
    double u = h < 8 ? x : y;
    double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

bool isZero(const Vec3& v)
{
    return v.x == 0 && v.y == 0 && v.z == 0;
}

} // namespace

void PUNoise3D::initialise(unsigned short octaves, double frequency, double amplitude, double persistence)
{
    _octaves = octaves;
    _frequency = frequency;
    _amplitude = amplitude;
    _persistence = persistence;
    for (int i = 0; i < 256; ++i) _permutation[i] = _permutation[256 + i] = kPerlinPermutation[i];
}

double PUNoise3D::noise(double x, double y, double z) const
{
    double total = 0;
    double frequency = _frequency;
    double amplitude = _amplitude;
    for (unsigned short i = 0; i < _octaves; ++i) {
        total += amplitude * improvedNoise(frequency * x, frequency * y, frequency * z);
        frequency *= 2;
        amplitude *= _persistence;
    }
    return total;
}

double PUNoise3D::improvedNoise(double x, double y, double z) const
{
    // Coordinates too large for an integer cell have no defined cell: they give no noise.
    if (!(std::fabs(x) < 1e9 && std::fabs(y) < 1e9 && std::fabs(z) < 1e9)) return 0;
    double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int X = static_cast<int>(fx) & 255;
    int Y = static_cast<int>(fy) & 255;
    int Z = static_cast<int>(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    double u = fade(x), v = fade(y), w = fade(z);
    const int* p = _permutation;
    int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z;
    int B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
    return lerp(w,
                lerp(v, lerp(u, gradient(p[AA], x, y, z), gradient(p[BA], x - 1, y, z)),
                     lerp(u, gradient(p[AB], x, y - 1, z), gradient(p[BB], x - 1, y - 1, z))),
                lerp(v, lerp(u, gradient(p[AA + 1], x, y, z - 1), gradient(p[BA + 1], x - 1, y, z - 1)),
                     lerp(u, gradient(p[AB + 1], x, y - 1, z - 1), gradient(p[BB + 1], x - 1, y - 1, z - 1))));
}

void PUForceFieldCalculationFactory::setOctaves(unsigned short octaves)
{
    _octaves = octaves;
    regenerate();
}

void PUForceFieldCalculationFactory::setFrequency(double frequency)
{
    _frequency = frequency;
    regenerate();
}

void PUForceFieldCalculationFactory::setAmplitude(double amplitude)
{
    _amplitude = amplitude;
    regenerate();
}

void PUForceFieldCalculationFactory::setPersistence(double persistence)
{
    _persistence = persistence;
    regenerate();
}

void PUForceFieldCalculationFactory::setForceFieldSize(unsigned forceFieldSize)
{
    if (forceFieldSize != 0) generate(forceFieldSize, _octaves, _frequency, _amplitude, _persistence, _worldSize);
}

void PUForceFieldCalculationFactory::setWorldSize(const Vec3& worldSize)
{
    if (isZero(worldSize)) return;
    _worldSize = worldSize;
    regenerate();
}

void PURealTimeForceFieldCalculationFactory::generate(unsigned, unsigned short octaves, double frequency,
                                                      double amplitude, double persistence, const Vec3& worldSize)
{
    _octaves = octaves;
    _frequency = frequency;
    _amplitude = amplitude;
    _persistence = persistence;
    _worldSize = worldSize;
    _noise.initialise(octaves, frequency, amplitude, persistence);
    if (!isZero(worldSize)) _mapScale = Vec3(1 / worldSize.x, 1 / worldSize.y, 1 / worldSize.z);
}

void PURealTimeForceFieldCalculationFactory::sampleForce(const Vec3& position, Vec3& force, float delta)
{
    Vec3 m(_mapScale.x * position.x, _mapScale.y * position.y, _mapScale.z * position.z);
    _mappedPosition = m;
    // Also refuses NaN coordinates (from an infinite scale of a zero world size).
    if (!(m.x >= 0 && m.x <= 1 && m.y >= 0 && m.y <= 1 && m.z >= 0 && m.z <= 1)) return;
    auto n = [this](float x, float y, float z) { return _noise.noise(x, y, z); };
    force.x = static_cast<float>(n(m.x + delta, m.y, m.z) - n(m.x - delta, m.y, m.z));
    force.y = static_cast<float>(n(m.x, m.y + delta, m.z) - n(m.x, m.y - delta, m.z));
    force.z = static_cast<float>(n(m.x, m.y, m.z + delta) - n(m.x, m.y, m.z - delta));
}

void PUForceField::initialise(ForceFieldType type, const Vec3& position, unsigned forceFieldSize, unsigned short octaves,
                              double frequency, double amplitude, double persistence, const Vec3& worldSize)
{
    initialiseCalculation(type, forceFieldSize, octaves, frequency, amplitude, persistence, worldSize);
    _forceFieldPositionBase = position + worldSize * -0.5f;
}

void PUForceField::initialiseCalculation(ForceFieldType type, unsigned forceFieldSize, unsigned short octaves,
                                         double frequency, double amplitude, double persistence, const Vec3& worldSize)
{
    _forceFieldType = type;
    if (type == FORCEFIELD_REALTIME) _calculation.reset(new (std::nothrow) PURealTimeForceFieldCalculationFactory());
    if (_calculation) _calculation->generate(forceFieldSize, octaves, frequency, amplitude, persistence, worldSize);
}

void PUForceField::sampleForce(const Vec3& position, Vec3& force, float delta)
{
    force = Vec3();
    if (_calculation) _calculation->sampleForce(position - _forceFieldPositionBase, force, delta);
}

void PUForceField::setForceFieldType(ForceFieldType type)
{
    _forceFieldType = type;
    if (_calculation)
        initialiseCalculation(type, _forceFieldSize, _octaves, _frequency, _amplitude, _persistence, _worldSize);
}

void PUForceField::setOctaves(unsigned short octaves)
{
    _octaves = octaves;
    if (_calculation) _calculation->setOctaves(octaves);
}

void PUForceField::setFrequency(double frequency)
{
    _frequency = frequency;
    if (_calculation) _calculation->setFrequency(frequency);
}

void PUForceField::setAmplitude(double amplitude)
{
    _amplitude = amplitude;
    if (_calculation) _calculation->setAmplitude(amplitude);
}

void PUForceField::setPersistence(double persistence)
{
    _persistence = persistence;
    if (_calculation) _calculation->setPersistence(persistence);
}

void PUForceField::setForceFieldSize(unsigned forceFieldSize)
{
    _forceFieldSize = forceFieldSize;
    if (_calculation) _calculation->setForceFieldSize(forceFieldSize);
}

void PUForceField::setWorldSize(const Vec3& worldSize)
{
    _worldSize = worldSize;
    if (_calculation) _calculation->setWorldSize(worldSize);
}

PUForceFieldAffector* PUForceFieldAffector::create()
{
    return createAffectorOf<PUForceFieldAffector>();
}

void PUForceFieldAffector::setForceFieldType(PUForceField::ForceFieldType type)
{
    store(_forceFieldType, type, &PUForceField::setForceFieldType);
}

void PUForceFieldAffector::setOctaves(unsigned short octaves)
{
    // Every octave is a noise sample per particle and axis; past a few dozen they add nothing a
    // float can hold.
    if (!limits::withinLimit("PUForceFieldAffector", "octaves", octaves, limits::kMaxNoiseOctaves)) return;
    store(_octaves, octaves, &PUForceField::setOctaves);
}

void PUForceFieldAffector::setFrequency(double frequency)
{
    store(_frequency, frequency, &PUForceField::setFrequency);
}

void PUForceFieldAffector::setAmplitude(double amplitude)
{
    store(_amplitude, amplitude, &PUForceField::setAmplitude);
}

void PUForceFieldAffector::setPersistence(double persistence)
{
    store(_persistence, persistence, &PUForceField::setPersistence);
}

void PUForceFieldAffector::setForceFieldSize(unsigned forceFieldSize)
{
    store(_forceFieldSize, forceFieldSize, &PUForceField::setForceFieldSize);
}

void PUForceFieldAffector::setWorldSize(const Vec3& worldSize)
{
    store(_worldSize, worldSize, &PUForceField::setWorldSize);
}

void PUForceFieldAffector::setMovement(const Vec3& movement)
{
    _movement = movement;
    _movementSet = !isZero(movement);
}

void PUForceFieldAffector::setMovementFrequency(float seconds)
{
    _movementFrequency = seconds;
    _movementSet = seconds > 0;
}

void PUForceFieldAffector::prepareResources()
{
    _forceField.initialise(_forceFieldType, getDerivedPosition(), _forceFieldSize, _octaves, _frequency, _amplitude,
                           _persistence, _worldSize);
    _basePosition = _forceField.getForceFieldPositionBase();
}

void PUForceFieldAffector::beforeParticlePass(float dt)
{
    if (!_movementSet || _movementFrequency < dt) return;
    _movementFrequencyCount += dt;
    if (_movementFrequencyCount > _movementFrequency) _movementFrequencyCount -= _movementFrequency;
    auto s = static_cast<float>(std::sin(_movementFrequencyCount * 6.283185307179586 / _movementFrequency));
    _displacement = _movement * s;
    _forceField.setForceFieldPositionBase(_basePosition + _displacement);
}

void PUForceFieldAffector::affectParticle(PUParticle3D* particle, float dt)
{
    _forceField.sampleForce(particle->position, _force, _delta);
    if (_ignoreNegativeX) _force.x = 0;
    if (_ignoreNegativeY) _force.y = 0;
    if (_ignoreNegativeZ) _force.z = 0;
    particle->direction += _force * (_scaleForce * dt);
}

void PUForceFieldAffector::copyAttributesTo(PUAffector* target)
{
    PUAffector::copyAttributesTo(target);
    auto* field = static_cast<PUForceFieldAffector*>(target);
    field->_forceFieldType = _forceFieldType;
    field->_delta = _delta;
    field->_scaleForce = _scaleForce;
    field->_octaves = _octaves;
    field->_frequency = _frequency;
    field->_amplitude = _amplitude;
    field->_persistence = _persistence;
    field->_forceFieldSize = _forceFieldSize;
    field->_worldSize = _worldSize;
    field->_ignoreNegativeX = _ignoreNegativeX;
    field->_ignoreNegativeY = _ignoreNegativeY;
    field->_ignoreNegativeZ = _ignoreNegativeZ;
    field->_movementSet = _movementSet;
    field->_movementFrequency = _movementFrequency;
    field->_movement = _movement;
}

namespace {

using Field = PUForceFieldAffector;

template <typename Value, void (Field::*Setter)(Value)>
void applyNumber(Field* field, PUPropertyAbstractNode* property)
{
    float value = 0;
    if (PUScriptTranslator::readFloat(property, &value)) (field->*Setter)(static_cast<Value>(value));
}

template <typename Value, void (Field::*Setter)(Value)>
void applyCount(Field* field, PUPropertyAbstractNode* property)
{
    unsigned value = 0;
    // Saturated, not wrapped, into the setter's type: it refuses what is too large.
    if (PUScriptTranslator::readUInt(property, &value))
        (field->*Setter)(static_cast<Value>(std::min<unsigned>(value, std::numeric_limits<Value>::max())));
}

void applyFieldType(Field* field, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "realtime") field->setForceFieldType(PUForceField::FORCEFIELD_REALTIME);
    if (word == "matrix") field->setForceFieldType(PUForceField::FORCEFIELD_MATRIX);
}

const PUPropertyRule<Field> forceFieldRules[] = {
    {"forcefield_type", applyFieldType},
    {"delta", applyNumber<float, &Field::setDelta>},
    {"force", applyNumber<float, &Field::setScaleForce>},
    {"octaves", applyCount<unsigned short, &Field::setOctaves>},
    {"frequency", applyNumber<double, &Field::setFrequency>},
    {"amplitude", applyNumber<double, &Field::setAmplitude>},
    {"persistence", applyNumber<double, &Field::setPersistence>},
    {"forcefield_size", applyCount<unsigned, &Field::setForceFieldSize>},
    {"worldsize", applyVector3<Field, &Field::setWorldSize>},
    {"ignore_negative_x", applyBool<Field, &Field::setIgnoreNegativeX>},
    {"ignore_negative_y", applyBool<Field, &Field::setIgnoreNegativeY>},
    {"ignore_negative_z", applyBool<Field, &Field::setIgnoreNegativeZ>},
    {"movement", applyVector3<Field, &Field::setMovement>},
    {"movement_frequency", applyNumber<float, &Field::setMovementFrequency>},
};

} // namespace

bool PUForceFieldAffectorTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* field = affectorOfNode<Field>(node);
    if (!field) return false;
    // Script values take effect when the field is built, at the technique's preparation.
    field->setSuppressGeneration(true);
    bool applied = applyPropertyRule(forceFieldRules, field, static_cast<PUPropertyAbstractNode*>(node));
    field->setSuppressGeneration(false);
    return applied;
}

} // namespace vexel
