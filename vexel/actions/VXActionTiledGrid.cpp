#include "vexel/actions/VXActionTiledGrid.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

#include "vexel/core/VXDirector.h"
#include "vexel/scene/VXNodeGrid.h"

namespace vexel {

namespace vx_tiled_grid {

constexpr float kPi = 3.1415927f;
// The seed that leaves the C library's generator as it stands.
constexpr unsigned int kKeepSeed = 0xFFFFFFFFu;

Vec2 at(int i, int j)
{
    return Vec2(static_cast<float>(i), static_cast<float>(j));
}

void moveCorners(Quad3& quad, float dx, float dy)
{
    for (Vec3* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        corner->x += dx;
        corner->y += dy;
    }
}

// Shakes the x of the four corners, then their y, then (when asked) their z: one draw each.
void shakeQuad(Quad3& quad, int range, bool inZ, float (*offset)(int))
{
    Vec3* corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (Vec3* corner : corners) corner->x += offset(range);
    for (Vec3* corner : corners) corner->y += offset(range);
    if (!inZ) return;
    for (Vec3* corner : corners) corner->z += offset(range);
}

// Shuffles the values in place from the last index down.
void shuffle(unsigned int* values, unsigned int count)
{
    if (!values) return;
    for (long long k = static_cast<long long>(count) - 1; k >= 0; --k) {
        long long j = std::rand() % (k + 1);
        std::swap(values[static_cast<size_t>(k)], values[static_cast<size_t>(j)]);
    }
}

// The tiles in a random order: 0 .. count - 1 shuffled from the last index down.
std::vector<unsigned int> shuffledOrder(unsigned int count, unsigned int seed)
{
    if (seed != kKeepSeed) std::srand(seed);
    std::vector<unsigned int> order(count);
    for (unsigned int k = 0; k < count; ++k) order[k] = k;
    shuffle(order.data(), count);
    return order;
}

} // namespace vx_tiled_grid

// ShakyTiles3D

ShakyTiles3D* ShakyTiles3D::create(float duration, const Size& gridSize, int range, bool shakeZ)
{
    return createAutoreleased(new (std::nothrow) ShakyTiles3D(), [&](ShakyTiles3D* action) {
        return action->initWithDuration(duration, gridSize, range, shakeZ);
    });
}

bool ShakyTiles3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _randrange = range;
    _shakeZ = shakeZ;
    return true;
}

void ShakyTiles3D::update(float time)
{
    (void)time;
    if (!hasMatchingTiledGrid()) return;
    for (int i = 0; i < _gridSize.width; ++i) {
        for (int j = 0; j < _gridSize.height; ++j) {
            Quad3 quad = getOriginalTile(vx_tiled_grid::at(i, j));
            vx_tiled_grid::shakeQuad(quad, _randrange, _shakeZ, &GridAction::randomOffset);
            setTile(vx_tiled_grid::at(i, j), quad);
        }
    }
}

ShakyTiles3D* ShakyTiles3D::clone() const
{
    return ShakyTiles3D::create(_duration, _gridSize, _randrange, _shakeZ);
}

// ShatteredTiles3D

ShatteredTiles3D* ShatteredTiles3D::create(float duration, const Size& gridSize, int range, bool shatterZ)
{
    return createAutoreleased(new (std::nothrow) ShatteredTiles3D(), [&](ShatteredTiles3D* action) {
        return action->initWithDuration(duration, gridSize, range, shatterZ);
    });
}

bool ShatteredTiles3D::initWithDuration(float duration, const Size& gridSize, int range, bool shatterZ)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _once = false;
    _randrange = range;
    _shatterZ = shatterZ;
    return true;
}

void ShatteredTiles3D::update(float time)
{
    (void)time;
    if (_once || !hasMatchingTiledGrid()) return;
    for (int i = 0; i < _gridSize.width; ++i) {
        for (int j = 0; j < _gridSize.height; ++j) {
            Quad3 quad = getOriginalTile(vx_tiled_grid::at(i, j));
            vx_tiled_grid::shakeQuad(quad, _randrange, _shatterZ, &GridAction::randomOffset);
            setTile(vx_tiled_grid::at(i, j), quad);
        }
    }
    _once = true;
}

ShatteredTiles3D* ShatteredTiles3D::clone() const
{
    return ShatteredTiles3D::create(_duration, _gridSize, _randrange, _shatterZ);
}

// ShuffleTiles

ShuffleTiles* ShuffleTiles::create(float duration, const Size& gridSize, unsigned int seed)
{
    return createAutoreleased(new (std::nothrow) ShuffleTiles(), [&](ShuffleTiles* action) {
        return action->initWithDuration(duration, gridSize, seed);
    });
}

bool ShuffleTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _seed = seed;
    _tilesOrder.clear();
    _tiles.clear();
    return true;
}

Size ShuffleTiles::getDelta(const Size& pos) const
{
    // Checked before any conversion: a position off the grid names no tile.
    if (!(pos.width >= 0.0f && pos.width < _gridSize.width && pos.height >= 0.0f && pos.height < _gridSize.height))
        return Size::ZERO;
    auto index = static_cast<size_t>(pos.width * _gridSize.height + pos.height);
    auto height = static_cast<unsigned int>(_gridSize.height);
    if (index >= _tilesOrder.size() || height == 0) return Size::ZERO;
    unsigned int target = _tilesOrder[index];
    float x = static_cast<float>(target / height);
    float y = static_cast<float>(target % height);
    return Size(static_cast<float>(static_cast<int>(x - pos.width)), static_cast<float>(static_cast<int>(y - pos.height)));
}

void ShuffleTiles::placeTile(const Vec2& pos, const Tile& tile)
{
    Quad3 quad = getOriginalTile(pos);
    GridBase* grid = installedGrid();
    Vec2 step = grid ? grid->getStep() : Vec2::ZERO;
    auto dx = static_cast<float>(static_cast<int>(step.x * tile.position.x));
    auto dy = static_cast<float>(static_cast<int>(step.y * tile.position.y));
    vx_tiled_grid::moveCorners(quad, dx, dy);
    setTile(pos, quad);
}

void ShuffleTiles::shuffle(unsigned int* array, unsigned int len)
{
    vx_tiled_grid::shuffle(array, len);
}

void ShuffleTiles::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _tilesOrder.clear();
    _tiles.clear();
    // Without a grid of this size there are no tiles to order.
    _tilesCount = hasMatchingTiledGrid() ? static_cast<unsigned int>(_gridSize.width * _gridSize.height) : 0;
    if (_tilesCount == 0) return;
    _tilesOrder = vx_tiled_grid::shuffledOrder(_tilesCount, _seed);
    _tiles.reserve(_tilesCount);
    for (int i = 0; i < _gridSize.width; ++i) {
        for (int j = 0; j < _gridSize.height; ++j) {
            Tile tile;
            tile.position = vx_tiled_grid::at(i, j);
            tile.startPosition = tile.position;
            tile.delta = getDelta(Size(static_cast<float>(i), static_cast<float>(j)));
            _tiles.push_back(tile);
        }
    }
}

void ShuffleTiles::update(float time)
{
    if (_tiles.empty() || !hasMatchingTiledGrid()) return;
    size_t n = 0;
    for (int i = 0; i < _gridSize.width; ++i) {
        for (int j = 0; j < _gridSize.height; ++j) {
            Tile& tile = _tiles[n++];
            tile.position = Vec2(tile.delta.width, tile.delta.height) * time;
            placeTile(vx_tiled_grid::at(i, j), tile);
        }
    }
}

ShuffleTiles* ShuffleTiles::clone() const
{
    return ShuffleTiles::create(_duration, _gridSize, _seed);
}

// FadeOutTRTiles

FadeOutTRTiles* FadeOutTRTiles::create(float duration, const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) FadeOutTRTiles(),
                              [&](FadeOutTRTiles* action) { return action->initWithDuration(duration, gridSize); });
}

float FadeOutTRTiles::testFunc(const Size& pos, float time)
{
    Vec2 n = Vec2(_gridSize.width, _gridSize.height) * time;
    if (n.x + n.y == 0.0f) return 1.0f;
    return std::pow((pos.width + pos.height) / (n.x + n.y), 6.0f);
}

void FadeOutTRTiles::turnOnTile(const Vec2& pos)
{
    setTile(pos, getOriginalTile(pos));
}

void FadeOutTRTiles::turnOffTile(const Vec2& pos)
{
    setTile(pos, Quad3());
}

void FadeOutTRTiles::transformTile(const Vec2& pos, float distance)
{
    Quad3 quad = getOriginalTile(pos);
    GridBase* grid = installedGrid();
    Vec2 step = grid ? grid->getStep() : Vec2::ZERO;
    Vec2 d = step * 0.5f * (1.0f - distance);
    quad.bl.x += d.x;
    quad.bl.y += d.y;
    quad.br.x -= d.x;
    quad.br.y += d.y;
    quad.tl.x += d.x;
    quad.tl.y -= d.y;
    quad.tr.x -= d.x;
    quad.tr.y -= d.y;
    setTile(pos, quad);
}

void FadeOutTRTiles::update(float time)
{
    if (!hasMatchingTiledGrid()) return;
    for (int i = 0; i < _gridSize.width; ++i) {
        for (int j = 0; j < _gridSize.height; ++j) {
            float distance = testFunc(Size(static_cast<float>(i), static_cast<float>(j)), time);
            if (distance == 0.0f) {
                turnOffTile(vx_tiled_grid::at(i, j));
            } else if (distance < 1.0f) {
                transformTile(vx_tiled_grid::at(i, j), distance);
            } else {
                turnOnTile(vx_tiled_grid::at(i, j));
            }
        }
    }
}

FadeOutTRTiles* FadeOutTRTiles::clone() const
{
    return FadeOutTRTiles::create(_duration, _gridSize);
}

// FadeOutBLTiles

FadeOutBLTiles* FadeOutBLTiles::create(float duration, const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) FadeOutBLTiles(),
                              [&](FadeOutBLTiles* action) { return action->initWithDuration(duration, gridSize); });
}

float FadeOutBLTiles::testFunc(const Size& pos, float time)
{
    Vec2 n = Vec2(_gridSize.width, _gridSize.height) * (1.0f - time);
    if (pos.width + pos.height == 0.0f) return 1.0f;
    return std::pow((n.x + n.y) / (pos.width + pos.height), 6.0f);
}

FadeOutBLTiles* FadeOutBLTiles::clone() const
{
    return FadeOutBLTiles::create(_duration, _gridSize);
}

// FadeOutUpTiles

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) FadeOutUpTiles(),
                              [&](FadeOutUpTiles* action) { return action->initWithDuration(duration, gridSize); });
}

float FadeOutUpTiles::testFunc(const Size& pos, float time)
{
    float n = _gridSize.height * time;
    if (n == 0.0f) return 1.0f;
    return std::pow(pos.height / n, 6.0f);
}

void FadeOutUpTiles::transformTile(const Vec2& pos, float distance)
{
    Quad3 quad = getOriginalTile(pos);
    GridBase* grid = installedGrid();
    float step = grid ? grid->getStep().y : 0.0f;
    float d = (1.0f - distance) * step * 0.5f;
    quad.bl.y += d;
    quad.br.y += d;
    quad.tl.y -= d;
    quad.tr.y -= d;
    setTile(pos, quad);
}

FadeOutUpTiles* FadeOutUpTiles::clone() const
{
    return FadeOutUpTiles::create(_duration, _gridSize);
}

// FadeOutDownTiles

FadeOutDownTiles* FadeOutDownTiles::create(float duration, const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) FadeOutDownTiles(),
                              [&](FadeOutDownTiles* action) { return action->initWithDuration(duration, gridSize); });
}

float FadeOutDownTiles::testFunc(const Size& pos, float time)
{
    float n = _gridSize.height * (1.0f - time);
    if (pos.height == 0.0f) return 1.0f;
    return std::pow(n / pos.height, 6.0f);
}

FadeOutDownTiles* FadeOutDownTiles::clone() const
{
    return FadeOutDownTiles::create(_duration, _gridSize);
}

// TurnOffTiles

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize)
{
    return create(duration, gridSize, 0);
}

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize, unsigned int seed)
{
    return createAutoreleased(new (std::nothrow) TurnOffTiles(), [&](TurnOffTiles* action) {
        return action->initWithDuration(duration, gridSize, seed);
    });
}

bool TurnOffTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _seed = seed;
    _tilesOrder.clear();
    return true;
}

void TurnOffTiles::turnOnTile(const Vec2& pos)
{
    setTile(pos, getOriginalTile(pos));
}

void TurnOffTiles::turnOffTile(const Vec2& pos)
{
    setTile(pos, Quad3());
}

void TurnOffTiles::shuffle(unsigned int* array, unsigned int len)
{
    vx_tiled_grid::shuffle(array, len);
}

void TurnOffTiles::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _tilesOrder.clear();
    _tilesCount = hasMatchingTiledGrid() ? static_cast<unsigned int>(_gridSize.width * _gridSize.height) : 0;
    if (_tilesCount == 0) return;
    _tilesOrder = vx_tiled_grid::shuffledOrder(_tilesCount, _seed);
}

void TurnOffTiles::update(float time)
{
    if (_tilesOrder.empty() || !hasMatchingTiledGrid()) return;
    auto off = static_cast<unsigned int>(_tilesCount * time);
    auto height = static_cast<unsigned int>(_gridSize.height);
    for (unsigned int n = 0; n < _tilesCount; ++n) {
        unsigned int t = _tilesOrder[n];
        Vec2 tile(static_cast<float>(static_cast<unsigned int>(t / _gridSize.height)), static_cast<float>(t % height));
        if (n < off) {
            turnOffTile(tile);
        } else {
            turnOnTile(tile);
        }
    }
}

TurnOffTiles* TurnOffTiles::clone() const
{
    return TurnOffTiles::create(_duration, _gridSize, _seed);
}

// WavesTiles3D

WavesTiles3D* WavesTiles3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    return createAutoreleased(new (std::nothrow) WavesTiles3D(), [&](WavesTiles3D* action) {
        return action->initWithDuration(duration, gridSize, waves, amplitude);
    });
}

bool WavesTiles3D::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _waves = waves;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    return true;
}

void WavesTiles3D::update(float time)
{
    if (!hasMatchingTiledGrid()) return;
    for (int i = 0; i < _gridSize.width; ++i) {
        for (int j = 0; j < _gridSize.height; ++j) {
            Quad3 quad = getOriginalTile(vx_tiled_grid::at(i, j));
            float z = std::sin(time * vx_tiled_grid::kPi * _waves * 2 + (quad.bl.y + quad.bl.x) * 0.01f) *
                      _amplitude * _amplitudeRate;
            quad.bl.z = quad.br.z = quad.tl.z = quad.tr.z = z;
            setTile(vx_tiled_grid::at(i, j), quad);
        }
    }
}

WavesTiles3D* WavesTiles3D::clone() const
{
    return WavesTiles3D::create(_duration, _gridSize, _waves, _amplitude);
}

// JumpTiles3D

JumpTiles3D* JumpTiles3D::create(float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude)
{
    return createAutoreleased(new (std::nothrow) JumpTiles3D(), [&](JumpTiles3D* action) {
        return action->initWithDuration(duration, gridSize, numberOfJumps, amplitude);
    });
}

bool JumpTiles3D::initWithDuration(float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _jumps = numberOfJumps;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    return true;
}

void JumpTiles3D::update(float time)
{
    if (!hasMatchingTiledGrid()) return;
    float sinz = std::sin(time * vx_tiled_grid::kPi * _jumps * 2) * _amplitude * _amplitudeRate;
    float sinz2 = std::sin(vx_tiled_grid::kPi * (_jumps * time * 2 + 1)) * _amplitude * _amplitudeRate;
    for (int i = 0; i < _gridSize.width; ++i) {
        for (int j = 0; j < _gridSize.height; ++j) {
            Quad3 quad = getOriginalTile(vx_tiled_grid::at(i, j));
            float dz = ((i + j) % 2 == 0) ? sinz : sinz2;
            for (Vec3* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) corner->z += dz;
            setTile(vx_tiled_grid::at(i, j), quad);
        }
    }
}

JumpTiles3D* JumpTiles3D::clone() const
{
    return JumpTiles3D::create(_duration, _gridSize, _jumps, _amplitude);
}

// SplitRows

SplitRows* SplitRows::create(float duration, unsigned int rows)
{
    return createAutoreleased(new (std::nothrow) SplitRows(), [&](SplitRows* action) { return action->initWithDuration(duration, rows); });
}

bool SplitRows::initWithDuration(float duration, unsigned int rows)
{
    _rows = rows;
    return GridAction::initWithDuration(duration, Size(1, static_cast<float>(rows)));
}

void SplitRows::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _winSize = Director::getInstance()->getWinSizeInPixels();
}

void SplitRows::update(float time)
{
    if (!hasMatchingTiledGrid()) return;
    for (int j = 0; j < _gridSize.height; ++j) {
        Quad3 quad = getOriginalTile(vx_tiled_grid::at(0, j));
        float direction = (j % 2 == 0) ? -1.0f : 1.0f;
        vx_tiled_grid::moveCorners(quad, direction * _winSize.width * time, 0.0f);
        setTile(vx_tiled_grid::at(0, j), quad);
    }
}

SplitRows* SplitRows::clone() const
{
    return SplitRows::create(_duration, _rows);
}

// SplitCols

SplitCols* SplitCols::create(float duration, unsigned int cols)
{
    return createAutoreleased(new (std::nothrow) SplitCols(), [&](SplitCols* action) { return action->initWithDuration(duration, cols); });
}

bool SplitCols::initWithDuration(float duration, unsigned int cols)
{
    _cols = cols;
    return GridAction::initWithDuration(duration, Size(static_cast<float>(cols), 1));
}

void SplitCols::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _winSize = Director::getInstance()->getWinSizeInPixels();
}

void SplitCols::update(float time)
{
    if (!hasMatchingTiledGrid()) return;
    for (int i = 0; i < _gridSize.width; ++i) {
        Quad3 quad = getOriginalTile(vx_tiled_grid::at(i, 0));
        float direction = (i % 2 == 0) ? -1.0f : 1.0f;
        vx_tiled_grid::moveCorners(quad, 0.0f, direction * _winSize.height * time);
        setTile(vx_tiled_grid::at(i, 0), quad);
    }
}

SplitCols* SplitCols::clone() const
{
    return SplitCols::create(_duration, _cols);
}

} // namespace vexel
