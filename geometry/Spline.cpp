/*
 * Evaluates two curves over a list of points, one passing through them and one guided by them. For
 * the first, CalcChordLengths turns the points into parameters, Solve derives one curve term per
 * point, and GetPoint blends the terms at both ends of a span. For the second, CalcKnots must run
 * before GetPoint. After a change to the points the preparing calls are needed again.
 */
#include "geometry/Spline.h"

#include <algorithm>
#include <cmath>

namespace {

// Z counts here but not in the curve, so a climbing chain gets longer spans than its plan view.
double Chord3D(const TPointEx& a, const TPointEx& b) { return TPointEx::Length(b - a); }

TPointEx Xy(const TPointEx& p) { return TPointEx(p.x, p.y, 0); }

} // namespace

// --- Tension spline -----------------------------------------------------------------

TTensSpline::TTensSpline(int count, double tension)
    : Count(count), Tension(tension), Points(std::size_t(std::max(count, 0))),
      Params(std::size_t(std::max(count, 0))), CurveTerms(std::size_t(std::max(count, 0))),
      Work(std::size_t(std::max(count, 0)))
{
}

void TTensSpline::CalcChordLengths()
{
    if (Count <= 0) return;
    Params[0] = 0;
    for (int i = 1; i < Count; ++i) Params[i] = Params[i - 1] + Chord3D(Points[i - 1], Points[i]);
    TotalLength += Params[Count - 1];
}

double TTensSpline::ScaledTension() const
{
    // Dividing by the average chord makes the tension independent of the drawing unit: tension 2
    // with 5 points over a length of 40 gives 2 * 4 / 40 = 0.2.
    const double span = Params[Count - 1] - Params[0];
    return span > 0 ? std::fabs(Tension) * (Count - 1) / span : 0;
}

void TTensSpline::Solve()
{
    // With terms of zero, GetPoint gives plain straight interpolation.
    std::fill(CurveTerms.begin(), CurveTerms.end(), TPointEx(0, 0, 0));
    const int n = Count;
    if (n < 3) return;  // two points: the straight segment
    const std::vector<double>& t = Params;
    const std::vector<TPointEx> P = [&] {
        std::vector<TPointEx> xy;
        for (const TPointEx& p : Points) xy.push_back(Xy(p));
        return xy;
    }();
    const double s1 = t[1] - t[0], s2 = t[2] - t[1], s12 = t[2] - t[0];
    // The slope at the first point of the parabola through the first three; for parameters 0, 1, 2
    // it is -1.5 P0 + 2 P1 - 0.5 P2.
    const TPointEx slope0 = P[0] * (-(s12 + s1) / (s12 * s1)) + P[1] * (s12 / (s1 * s2)) - P[2] * (s1 / (s12 * s2));
    const double sn = t[n - 1] - t[n - 2], sn1 = t[n - 2] - t[n - 3], s = t[n - 1] - t[n - 3];
    const TPointEx slopeN =
        P[n - 1] * ((s + sn) / (s * sn)) - P[n - 2] * (s / (sn * sn1)) + P[n - 3] * (sn / (s * sn1));
    const double sigma = ScaledTension();

    // The hyperbolic terms of one span of length h.
    struct Span {
        double sinhin, diag, spdiag;
    };
    auto span = [sigma](double h) {
        // sinhs becomes a divisor, so h and sigma must both be above 0.
        const double d = sigma * h, e = std::exp(d), sinhs = (e - 1 / e) / 2;
        const double sinhin = 1 / (h * sinhs);
        return Span{sinhin, sinhin * (d * (e + 1 / e) / 2 - sinhs), sinhin * (sinhs - d)};
    };
    Span first = span(s1);
    double diag1 = first.diag;
    double diagin = 1 / diag1;
    TPointEx c = (P[1] - P[0]) / s1;
    CurveTerms[0] = (c - slope0) * diagin;
    double spdiag = first.spdiag;
    Work[0] = diagin * spdiag;
    // Forward elimination of a tridiagonal system. Each inner row makes the slopes of the two
    // spans meeting at point i equal; Work keeps the factors for the back substitution.
    for (int i = 1; i <= n - 2; ++i) {
        const double h = t[i + 1] - t[i];
        const TPointEx cNew = (P[i + 1] - P[i]) / h;
        const Span next = span(h);
        diagin = 1 / (diag1 + next.diag - spdiag * Work[i - 1]);
        CurveTerms[i] = ((cNew - c) - CurveTerms[i - 1] * spdiag) * diagin;
        spdiag = next.spdiag;
        Work[i] = diagin * spdiag;
        c = cNew;
        diag1 = next.diag;
    }
    diagin = 1 / (diag1 - spdiag * Work[n - 2]);
    CurveTerms[n - 1] = ((slopeN - c) - CurveTerms[n - 2] * spdiag) * diagin;
    for (int i = n - 2; i >= 0; --i) CurveTerms[i] = CurveTerms[i] - CurveTerms[i + 1] * Work[i];
}

TPointEx TTensSpline::GetPoint(double s)
{
    const int n = Count;
    if (n <= 0) return TPointEx(0, 0, 0);
    if (n == 1) return Xy(Points[0]);
    const std::vector<double>& t = Params;
    // Span i runs from t[i - 1] to t[i]. For t = 0, 5, 11 and s = 5 the search ends at i = 2.
    int i = LastInterval > n - 1 ? 1 : std::max(LastInterval, 1);
    while (i < n - 1 && t[i] <= s) ++i;
    while (i > 1 && s < t[i - 1]) --i;
    LastInterval = i;
    const TPointEx a = Xy(Points[i - 1]), b = Xy(Points[i]);
    const double del1 = s - t[i - 1], del2 = t[i] - s, dels = t[i] - t[i - 1];
    const double sigma = ScaledTension();
    // At s = t[i - 1] this part gives a minus its term and the hyperbolic part adds the term back,
    // so the curve meets the fit point.
    TPointEx p = ((a - CurveTerms[i - 1]) * del2 + (b - CurveTerms[i]) * del1) / dels;
    if (sigma > 0) {
        const double e1 = std::exp(sigma * del1), e2 = std::exp(sigma * del2);
        const double sinhd1 = (e1 - 1 / e1) / 2, sinhd2 = (e2 - 1 / e2) / 2;
        const double es = e1 * e2, sinhs = (es - 1 / es) / 2;
        p = p + (CurveTerms[i - 1] * sinhd2 + CurveTerms[i] * sinhd1) / sinhs;
    }
    p.z = 0;
    return p;
}

// --- B-spline ------------------------------------------------------------------------

TBSpline::TBSpline(uint8_t knotMode, int lastIndex, int order)
    : LastIndex(lastIndex), Order(order), KnotMode(knotMode),
      Knots(std::size_t(std::max(lastIndex + order + 1, 0))), ControlPoints(std::size_t(std::max(lastIndex + 3, 0)))
{
    // Chords has room in this mode only, so KnotMode must not be changed to ChordKnots later.
    if (knotMode == ChordKnots) Chords.resize(std::size_t(std::max(lastIndex + 3, 0)));
}

void TBSpline::CalcKnots()
{
    const int n = LastIndex, k = Order;
    const double top = n - k + 2;
    bool uniform = KnotMode == UniformKnots;
    if (!uniform) {
        TotalChord = 0;
        for (int m = 0; m < n; ++m) TotalChord += Chords[m] = Chord3D(ControlPoints[m], ControlPoints[m + 1]);
        uniform = !(TotalChord > 0);
    }
    for (int j = 0; j <= n + k; ++j) {
        if (j < k)
            Knots[j] = 0;
        else if (j > n)
            Knots[j] = top;
        else if (uniform)
            Knots[j] = j - k + 1;
    }
    if (uniform) return;
    double run = 0;
    for (int j = 1; j <= n - k + 1; ++j) {
        run += Chords[j - 1];
        // The knot lies j / top of the way into chord j. With n = 3, k = 3 and chords 2, 4, 4 the
        // one inner knot is 2 * (2 + 0.5 * 4) / 10 = 0.8, where uniform spacing gives 1.
        Knots[k - 1 + j] = top * (run + (j / top) * Chords[j]) / TotalChord;
    }
}

void TBSpline::GetParamRange(double& first, double& last) const
{
    first = Knots[Order - 1];
    last = Knots[LastIndex + 1];
}

TPointEx TBSpline::GetPoint(double u) const
{
    const int n = LastIndex, k = Order;
    // The span [Knots[i], Knots[i + 1]) holding u, among the non-empty ones
    // where order-k basis functions live.
    const auto begin = Knots.begin() + (k - 1), end = Knots.begin() + (n + 2);
    if (u < *begin || u >= *(end - 1)) return TPointEx(0, 0, 0);
    const int i = int(std::upper_bound(begin, end, u) - Knots.begin()) - 1;
    // The k basis functions that are not zero on the span: N(i - k + 1 .. i).
    double basis[16] = {1};
    double left[16], right[16];
    const int order = std::min(k, 16);
    // Each pass raises the order by one in place; saved carries the share of basis[r] that belongs
    // to the next function.
    for (int j = 1; j < order; ++j) {
        left[j] = u - Knots[i + 1 - j];
        right[j] = Knots[i + j] - u;
        double saved = 0;
        for (int r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            const double temp = denominator != 0 ? basis[r] / denominator : 0;
            basis[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        basis[j] = saved;
    }
    TPointEx p(0, 0, 0);
    for (int r = 0; r < order; ++r) p = p + ControlPoints[i - order + 1 + r] * basis[r];
    return p;
}
