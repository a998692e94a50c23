#pragma once
// Two curves through or along a chain of points, which the drawing's spline
// command approximates by short lines. Both work in the XY plane.
//
// TTensSpline: an interpolating spline under tension (the curve passes
// through every fit point; the tension factor moves it from a cubic spline
// towards the polygon), parametrised by chord length, open, with end slopes
// estimated from the three points at each end.
//
// TBSpline: a B-spline of a given order (degree order - 1) with the points
// as control points and a clamped knot vector, spaced uniformly or by chord
// length. Only the basis functions that are not zero at a parameter are
// evaluated.
#include "geometry/PointEx.h"

#include <cstdint>
#include <vector>

class TTensSpline {
public:
    // count fit points, to be filled into Points; tension above 0.
    TTensSpline(int count, double tension);

    // Params[i]: cumulative 3D chord length at point i; TotalLength their sum.
    void CalcChordLengths();
    // The curve terms; after CalcChordLengths. Consecutive fit points must
    // differ (a chord of 0 has no parameter span).
    void Solve();
    // The curve point at chord length s (Params.front() to Params.back()),
    // z 0. Searches its span from the one the last call found.
    TPointEx GetPoint(double s);

    int Count;
    double TotalLength = 0;
    double Tension;
    std::vector<TPointEx> Points;
    std::vector<double> Params;

private:
    double ScaledTension() const;

    std::vector<TPointEx> CurveTerms;
    std::vector<double> Work;
    int LastInterval = 1;
};

class TBSpline {
public:
    enum : uint8_t { ChordKnots = 0, UniformKnots = 1 };

    // Control points 0..lastIndex, to be filled into ControlPoints; order k
    // at most lastIndex + 1.
    TBSpline(uint8_t knotMode, int lastIndex, int order);

    // The clamped knot vector of LastIndex + Order + 1 knots. Chord-length
    // knots fall back to uniform ones when all control points coincide.
    void CalcKnots();
    // Knots[Order - 1] and Knots[LastIndex + 1].
    void GetParamRange(double& first, double& last) const;
    // Sum of N(i, k, u) × control point i over the span of u; spans are half
    // open, so u at or beyond the last knot of the range gives the origin.
    TPointEx GetPoint(double u) const;

    int LastIndex;
    int Order;
    uint8_t KnotMode;
    std::vector<double> Knots;
    std::vector<double> Chords;
    double TotalChord = 0;
    std::vector<TPointEx> ControlPoints;
};
