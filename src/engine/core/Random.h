#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

// Where random numbers come from. Every draw goes through Next01, a value in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Next01() = 0;
};

class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(uint32_t seed) : gen_(seed) {}
    double Next01() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937 gen_;
};

// Hands out the given values in order, then starts over; for tests that pin each draw.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<double> values) : values_(std::move(values)) {}
    double Next01() override {
        if (values_.empty()) return 0.0;
        double v = values_[next_ % values_.size()];
        ++next_;
        return v;
    }
    size_t Draws() const { return next_; }

private:
    std::vector<double> values_;
    size_t next_ = 0;
};

class Random {
public:
    // Whole number in [min, max); answers min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Value in [0, 1).
    static float value();

    static void InitState(uint32_t seed);
    static void SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();
};

}  // namespace engine
