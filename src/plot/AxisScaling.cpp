#include "plot/AxisScaling.h"

#include "data/NumberLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace curvista {

// Results beyond the single range become infinities, which the usability checks reject.
static_assert(std::numeric_limits<float>::is_iec559);

namespace {

AxisScale Unscaled(ScaleResult result) {
    AxisScale axis;
    axis.result = result;
    return axis;
}

AxisScale FixedAxis(float min, float max, int major) {
    AxisScale axis{ScaleResult::Scaled, min, max, 0, major};
    // A count of 0 or below would divide by zero: the axis keeps no step and is unusable.
    if (major >= 1) axis.step = static_cast<float>((static_cast<double>(max) - min) / major);
    return axis;
}

// The driver divides by (high - low) / 100 in single precision to place values.
bool Usable(const AxisScale& axis) {
    const float perPct = static_cast<float>((static_cast<double>(axis.high) - axis.low) / 100);
    return std::isfinite(axis.low) && std::isfinite(axis.high) && std::isfinite(axis.step) &&
           axis.divs >= 1 && perPct != 0 && std::isfinite(perPct);
}

// Why an axis is not usable, for the message that names the figure; "" when it is.
std::string WhyUnusable(const char* name, const AxisScale& axis) {
    if (axis.result == ScaleResult::Overflow)
        return std::string("the scaling of the ") + name + " axis overflowed";
    if (axis.divs < 1)
        return std::string("the ") + name + " axis has " + std::to_string(axis.divs) +
               " major divisions";
    if (!Usable(axis))
        return std::string("the ") + name + " axis from " + ShortestText(axis.low) + " to " +
               ShortestText(axis.high) + " in steps of " + ShortestText(axis.step) +
               " cannot be drawn";
    return {};
}

// After an overflow the axis stays unset; an axis the single range cannot hold (data too far
// from zero for its step, or too close together) falls back to the fixed limits, and the user
// is told, since the window then shows other data than the figure's.
AxisScale AutomaticAxis(const char* name, float dataMin, float dataMax, float min, float max,
                        int major, int figureNumber, Messages& messages) {
    const AxisScale axis = AutoScaleAxis(dataMin, dataMax, messages);
    if (axis.result == ScaleResult::Overflow ||
        (axis.result == ScaleResult::Scaled && Usable(axis)))
        return axis;
    messages.Warning("Figure " + std::to_string(figureNumber) + ": the " + name +
                     " data cannot be scaled automatically; the " + name +
                     " axis takes the fixed limits of the Graphics Default Parameters file.");
    return FixedAxis(min, max, major);
}

void SetX(AxisWindow& window, const AxisScale& axis) {
    window.xLow = axis.low;
    window.xHigh = axis.high;
    window.xStep = axis.step;
    window.xDivs = axis.divs;
}

void SetY(AxisWindow& window, const AxisScale& axis) {
    window.yLow = axis.low;
    window.yHigh = axis.high;
    window.yStep = axis.step;
    window.yDivs = axis.divs;
}

std::string ChooseCartesian(const LoadedFigure& figure, const LoadedFigure* also, int alsoLines,
                            const GrfFigure& grf, int figureNumber, Messages& messages,
                            AxisWindow& window) {
    if (grf.grfIfAuto < 0 || grf.grfIfAuto > 3) {
        messages.DrawingWarning("Invalid IFAUTO value (cartesian) ...");
        return "IFAUTO is " + std::to_string(grf.grfIfAuto) + ", not 0 to 3";
    }
    const bool autoX = grf.grfIfAuto == 1 || grf.grfIfAuto == 2;
    const bool autoY = grf.grfIfAuto == 1 || grf.grfIfAuto == 3;
    const DataExtents e = autoX || autoY ? FindDataExtents(figure, also, alsoLines) : DataExtents{};
    const AxisScale x = autoX ? AutomaticAxis("x", e.dataXMin, e.dataXMax, grf.grfXMin, grf.grfXMax,
                                              grf.grfXMajor, figureNumber, messages)
                              : FixedAxis(grf.grfXMin, grf.grfXMax, grf.grfXMajor);
    const AxisScale y = autoY ? AutomaticAxis("y", e.dataYMin, e.dataYMax, grf.grfYMin, grf.grfYMax,
                                              grf.grfYMajor, figureNumber, messages)
                              : FixedAxis(grf.grfYMin, grf.grfYMax, grf.grfYMajor);
    SetX(window, x);
    SetY(window, y);
    const std::string whyX = WhyUnusable("x", x);
    return whyX.empty() ? WhyUnusable("y", y) : whyX;
}

std::string ChoosePolar(const LoadedFigure& figure, const LoadedFigure* also, int alsoLines,
                        const GrfFigure& grf, int polarRadialDivs, Messages& messages,
                        AxisWindow& window) {
    std::optional<float> radius;
    if (grf.grfIfAuto == 0) {
        radius = grf.grfXMax;
    } else if (grf.grfIfAuto == 1) {
        // Its largest radius may be corrected.
        DataExtents e = FindDataExtents(figure, also, alsoLines);
        radius = AutoScaleRadius(e.dataXMin, e.dataXMax, messages);
        if (!radius) return "its largest radius " + ShortestText(e.dataXMax) + " cannot be scaled";
    } else {
        messages.DrawingWarning("Invalid IFAUTO value (polar) ...");
        return "IFAUTO is " + std::to_string(grf.grfIfAuto) + ", not 0 or 1";
    }
    // Twice the radial divisions must be an int; fewer than one has no step.
    const bool divsFit =
        polarRadialDivs >= 1 && polarRadialDivs <= std::numeric_limits<int>::max() / 2;
    AxisScale axis{ScaleResult::Scaled, -*radius, *radius, 0, divsFit ? 2 * polarRadialDivs : 0};
    if (divsFit)
        axis.step = static_cast<float>((static_cast<double>(axis.high) - axis.low) / axis.divs);
    SetX(window, axis);
    SetY(window, axis);
    if (!divsFit)
        return "the polar grid has " + std::to_string(polarRadialDivs) + " radial divisions";
    return Usable(axis) ? std::string()
                        : "its radius " + ShortestText(*radius) + " cannot be drawn";
}

} // namespace

namespace {

float FirstZero(std::span<const float> values) {
    return *std::find(values.begin(), values.end(), 0.0f);
}

// Extends low and high by the values as "if (v > high) high = v; if (v < low) low = v;" does
// in order (a NaN never enters, an equal value never replaces), in independent lanes: the
// vector max and min instructions are exactly "v > high ? v : high". Only a zero can end equal
// and different, as -0 or +0: there the scan in order keeps the first zero it took.
void Extend(std::span<const float> values, float& low, float& high) {
    constexpr std::size_t kLanes = 16;
    std::array<float, kLanes> lows, highs;
    lows.fill(low);
    highs.fill(high);
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128 lo[kLanes / 4], hi[kLanes / 4];
    for (std::size_t k = 0; k < kLanes / 4; ++k) {
        lo[k] = _mm_set1_ps(low);
        hi[k] = _mm_set1_ps(high);
    }
    for (; i + kLanes <= values.size(); i += kLanes) {
        for (std::size_t k = 0; k < kLanes / 4; ++k) {
            const __m128 v = _mm_loadu_ps(values.data() + i + 4 * k);
            hi[k] = _mm_max_ps(v, hi[k]);
            lo[k] = _mm_min_ps(v, lo[k]);
        }
    }
    for (std::size_t k = 0; k < kLanes / 4; ++k) {
        _mm_storeu_ps(lows.data() + 4 * k, lo[k]);
        _mm_storeu_ps(highs.data() + 4 * k, hi[k]);
    }
#endif
    for (; i + kLanes <= values.size(); i += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            const float v = values[i + k];
            highs[k] = v > highs[k] ? v : highs[k];
            lows[k] = v < lows[k] ? v : lows[k];
        }
    }
    for (; i < values.size(); ++i) {
        const float v = values[i];
        highs[0] = v > highs[0] ? v : highs[0];
        lows[0] = v < lows[0] ? v : lows[0];
    }
    const float lowBefore = low, highBefore = high;
    for (std::size_t k = 0; k < kLanes; ++k) {
        if (highs[k] > high) high = highs[k];
        if (lows[k] < low) low = lows[k];
    }
    if (high == 0 && highBefore != 0) high = FirstZero(values);
    if (low == 0 && lowBefore != 0) low = FirstZero(values);
}

} // namespace

DataExtents FindDataExtents(const LoadedFigure& figure) {
    DataExtents e;
    e.dataXMin = e.dataXMax = figure.ptX(1, 1);
    e.dataYMin = e.dataYMax = figure.ptY(1, 1);
    for (int l = 1; l <= figure.lineCount; ++l) {
        Extend(figure.LineX(l), e.dataXMin, e.dataXMax);
        Extend(figure.LineY(l), e.dataYMin, e.dataYMax);
    }
    return e;
}

DataExtents FindDataExtents(const LoadedFigure& figure, const LoadedFigure* also, int alsoLines) {
    DataExtents e = FindDataExtents(figure);
    if (!also) return e;
    for (int l = 1; l <= std::min(alsoLines, also->lineCount); ++l) {
        Extend(also->LineX(l), e.dataXMin, e.dataXMax);
        Extend(also->LineY(l), e.dataYMin, e.dataYMax);
    }
    return e;
}

AxisScale AutoScaleAxis(float dataMin, float dataMax, Messages& messages) {
    float range = static_cast<float>(std::abs(static_cast<double>(dataMax) - dataMin));
    float step = 1;
    if (range != 0) {
        const float m = range > 1 ? 0.1f : 10.0f;
        bool normalised = false;
        for (int pass = 0; pass < 100 && !normalised; ++pass) {
            if (range >= 1 && range < 10) {
                if (range > 5) step = static_cast<float>(2.0 * step);
                normalised = true;
            } else {
                range = static_cast<float>(static_cast<double>(range) * m);
                step = static_cast<float>(static_cast<double>(step) / m);
            }
        }
        if (!normalised) {
            messages.DrawingWarning(
                "WARNING: Values have overflowed the major axis division calculation.");
            return Unscaled(ScaleResult::Overflow);
        }
    }
    // k counts steps from zero in 32 bits, so data far from zero at a fine step (a pressure of
    // 101325 +- 3, a time axis at 100000 s) are scaled; the result is the same as with the
    // 16-bit count wherever that held.
    const double k = std::floor(static_cast<double>(dataMin) / step);
    if (!(k >= std::numeric_limits<std::int32_t>::min() &&
          k <= std::numeric_limits<std::int32_t>::max()))
        return Unscaled(ScaleResult::OutOfRange);

    AxisScale axis{ScaleResult::Scaled, 0, 0, step, 6};
    axis.low = static_cast<float>(k * step);
    axis.high = static_cast<float>(static_cast<double>(axis.low) + step);
    for (int j = 1; j <= 5; ++j) {
        if (axis.high > dataMax) {
            axis.divs = j;
            break;
        }
        axis.high = static_cast<float>(static_cast<double>(axis.high) + step);
    }
    if (!std::isfinite(axis.low) || !std::isfinite(axis.high))
        return Unscaled(ScaleResult::OutOfRange);
    return axis;
}

std::optional<float> AutoScaleRadius(float rMin, float& rMax, Messages& messages) {
    if (rMin < 0) {
        messages.DrawingWarning("Negative radius value detected...");
        if (std::abs(rMin) > std::abs(rMax)) rMax = std::abs(rMin);
    }
    // A largest radius of 0 or below has no logarithm.
    if (!(rMax > 0) || !std::isfinite(rMax)) return std::nullopt;
    // Held in single precision, so a ratio just below a whole number becomes that number.
    const float t = static_cast<float>(std::log(static_cast<double>(rMax)) / std::log(10.0));
    float radialMax = static_cast<float>(std::pow(10.0, std::floor(t) + 1));
    if (rMax < radialMax / 2) radialMax = radialMax / 2;
    if (!std::isfinite(radialMax)) return std::nullopt;
    return radialMax;
}

std::string ChooseAxisWindow(const LoadedFigure& figure, const GrfFigure& grf, int polarRadialDivs,
                             int figureNumber, Messages& messages, AxisWindow& window,
                             const LoadedFigure* also, int alsoLines) {
    window = AxisWindow{};
    return grf.grfPolar == 0
               ? ChooseCartesian(figure, also, alsoLines, grf, figureNumber, messages, window)
               : ChoosePolar(figure, also, alsoLines, grf, polarRadialDivs, messages, window);
}

} // namespace curvista
