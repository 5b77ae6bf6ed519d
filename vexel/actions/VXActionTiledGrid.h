#pragma once

#include <vector>

#include "vexel/actions/VXActionGrid.h"

namespace vexel {

// The tile effects: they move, shake, shatter, shuffle, fade out, switch off, wave, jump or slide
// apart the tiles of the node grid's TiledGrid3D. Tile (i, j) is column i and row j. Unless a class
// says otherwise, every frame starts again from the rest tiles.

// Fresh random offsets of up to range points for every corner every frame; a range of 0 or below shakes nothing.
class ShakyTiles3D : public TiledGrid3DAction {
public:
    static ShakyTiles3D* create(float duration, const Size& gridSize, int range, bool shakeZ);

    bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);

    void update(float time) override;
    ShakyTiles3D* clone() const override;

protected:
    ShakyTiles3D() = default;

    int _randrange = 0;
    bool _shakeZ = false;
};

// Throws the tiles to random places once, on its first frame, and leaves them there.
class ShatteredTiles3D : public TiledGrid3DAction {
public:
    static ShatteredTiles3D* create(float duration, const Size& gridSize, int range, bool shatterZ);

    bool initWithDuration(float duration, const Size& gridSize, int range, bool shatterZ);

    void update(float time) override;
    ShatteredTiles3D* clone() const override;

protected:
    ShatteredTiles3D() = default;

    int _randrange = 0;
    bool _once = false;
    bool _shatterZ = false;
};

// Slides every tile to the cell of a random permutation; the seed 0xFFFFFFFF keeps the
// generator's current state instead of seeding it.
class ShuffleTiles : public TiledGrid3DAction {
public:
    struct Tile {
        Vec2 position;
        Vec2 startPosition;
        Size delta;
    };

    static ShuffleTiles* create(float duration, const Size& gridSize, unsigned int seed);

    bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);
    // The move, in cells, of the tile at pos to the cell it is shuffled to; zero before the action
    // has started and for a position off the grid.
    Size getDelta(const Size& pos) const;
    void placeTile(const Vec2& pos, const Tile& tile);
    // Puts the len values of array in a random order, in place, with the C library's generator.
    void shuffle(unsigned int* array, unsigned int len);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    ShuffleTiles* clone() const override;

protected:
    ShuffleTiles() = default;

    unsigned int _seed = 0;
    unsigned int _tilesCount = 0;
    std::vector<unsigned int> _tilesOrder;
    std::vector<Tile> _tiles;
};

// Fades the tiles out from the bottom-left corner towards the top-right one by shrinking them.
class FadeOutTRTiles : public TiledGrid3DAction {
public:
    static FadeOutTRTiles* create(float duration, const Size& gridSize);

    // 0 hides the tile, 1 or more shows it whole, anything between shrinks it.
    virtual float testFunc(const Size& pos, float time);
    virtual void transformTile(const Vec2& pos, float distance);
    void turnOnTile(const Vec2& pos);
    void turnOffTile(const Vec2& pos);

    void update(float time) override;
    FadeOutTRTiles* clone() const override;

protected:
    FadeOutTRTiles() = default;
};

// Fades the tiles out from the top-right corner towards the bottom-left one.
class FadeOutBLTiles : public FadeOutTRTiles {
public:
    static FadeOutBLTiles* create(float duration, const Size& gridSize);

    float testFunc(const Size& pos, float time) override;
    FadeOutBLTiles* clone() const override;

protected:
    FadeOutBLTiles() = default;
};

// Fades the rows out from the bottom upwards, squeezing them vertically.
class FadeOutUpTiles : public FadeOutTRTiles {
public:
    static FadeOutUpTiles* create(float duration, const Size& gridSize);

    float testFunc(const Size& pos, float time) override;
    void transformTile(const Vec2& pos, float distance) override;
    FadeOutUpTiles* clone() const override;

protected:
    FadeOutUpTiles() = default;
};

// Fades the rows out from the top downwards.
class FadeOutDownTiles : public FadeOutUpTiles {
public:
    static FadeOutDownTiles* create(float duration, const Size& gridSize);

    float testFunc(const Size& pos, float time) override;
    FadeOutDownTiles* clone() const override;

protected:
    FadeOutDownTiles() = default;
};

// Switches the tiles off one by one in a random order; the seed 0xFFFFFFFF keeps the generator's state.
class TurnOffTiles : public TiledGrid3DAction {
public:
    static TurnOffTiles* create(float duration, const Size& gridSize);
    static TurnOffTiles* create(float duration, const Size& gridSize, unsigned int seed);

    bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);
    void turnOnTile(const Vec2& pos);
    void turnOffTile(const Vec2& pos);
    // Puts the len values of array in a random order, in place, with the C library's generator.
    void shuffle(unsigned int* array, unsigned int len);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    TurnOffTiles* clone() const override;

protected:
    TurnOffTiles() = default;

    unsigned int _seed = 0;
    unsigned int _tilesCount = 0;
    std::vector<unsigned int> _tilesOrder;
};

// Every tile rises and falls in z, a wave travelling along the diagonal.
class WavesTiles3D : public TiledGrid3DAction {
public:
    static WavesTiles3D* create(float duration, const Size& gridSize, unsigned int waves, float amplitude);

    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) { _amplitudeRate = amplitudeRate; }

    void update(float time) override;
    WavesTiles3D* clone() const override;

protected:
    WavesTiles3D() = default;

    unsigned int _waves = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 0.0f;
};

// The tiles jump in z, neighbours in opposite phase, like a chequerboard.
class JumpTiles3D : public TiledGrid3DAction {
public:
    static JumpTiles3D* create(float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude);

    bool initWithDuration(float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude);
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) { _amplitudeRate = amplitudeRate; }

    void update(float time) override;
    JumpTiles3D* clone() const override;

protected:
    JumpTiles3D() = default;

    unsigned int _jumps = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 0.0f;
};

// Slides the rows out of the window, alternately to the left and to the right.
class SplitRows : public TiledGrid3DAction {
public:
    static SplitRows* create(float duration, unsigned int rows);

    bool initWithDuration(float duration, unsigned int rows);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    SplitRows* clone() const override;

protected:
    SplitRows() = default;

    unsigned int _rows = 0;
    Size _winSize;
};

// Slides the columns out of the window, alternately down and up.
class SplitCols : public TiledGrid3DAction {
public:
    static SplitCols* create(float duration, unsigned int cols);

    bool initWithDuration(float duration, unsigned int cols);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    SplitCols* clone() const override;

protected:
    SplitCols() = default;

    unsigned int _cols = 0;
    Size _winSize;
};

} // namespace vexel
