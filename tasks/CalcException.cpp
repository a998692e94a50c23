/*
 * Wraps the standard math functions so that a bad argument or result throws ECalcException.
 * Arguments are tested first where the domain is limited; Checked then runs the call with clear
 * floating-point flags and judges flags and result. TFloatGuard does the same for plain arithmetic
 * over a scope, but throws only when Check is called.
 */
#include "tasks/CalcException.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace calc {

namespace {

// FE_INEXACT is left out, since ordinary rounding raises it.
constexpr int Reported = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW;

// Runs f with the flags cleared and raises when it reported anything or
// gave no finite value; the caller's flags are kept.
template <class F>
double Checked(F f)
{
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    const double result = f();
    const bool failed = std::fetestexcept(Reported) != 0 || !std::isfinite(result);
    // Put back before the throw, so an error raised here does not show up in an enclosing
    // TFloatGuard's flags.
    std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
    if (failed) throw ECalcException();
    // A result that underflowed without a flag is still a lost value.
    if (result != 0 && std::fabs(result) < std::numeric_limits<double>::min()) throw ECalcException();
    return result;
}

} // namespace

double Sqrt(double x)
{
    if (x < 0 || std::isnan(x)) throw ECalcException();
    return Checked([x] { return std::sqrt(x); });
}

double Acos(double x)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too;
    // 1.0000001 is refused, not clamped.
    if (!(x >= -1 && x <= 1)) throw ECalcException();
    return Checked([x] { return std::acos(x); });
}

double Asin(double x)
{
    if (!(x >= -1 && x <= 1)) throw ECalcException();
    return Checked([x] { return std::asin(x); });
}

// Finite is needed because atan2(1, infinity) gives a plain 0 that Checked would accept.
double Atan2(double y, double x) { return Checked([=] { return std::atan2(Finite(y), Finite(x)); }); }

double Sin(double x) { return Checked([x] { return std::sin(Finite(x)); }); }

double Cos(double x) { return Checked([x] { return std::cos(Finite(x)); }); }

double Tan(double x) { return Checked([x] { return std::tan(Finite(x)); }); }

double Pow(double x, double y) { return Checked([=] { return std::pow(x, y); }); }

double Log(double x)
{
    if (!(x > 0)) throw ECalcException();
    return Checked([x] { return std::log(x); });
}

double Divide(double x, double y)
{
    if (y == 0 || std::isnan(y)) throw ECalcException();
    return Checked([=] { return x / y; });
}

double Finite(double x)
{
    if (!std::isfinite(x)) throw ECalcException();
    return x;
}

TFloatGuard::TFloatGuard() : saved_(std::fetestexcept(FE_ALL_EXCEPT)) { std::feclearexcept(FE_ALL_EXCEPT); }

TFloatGuard::~TFloatGuard()
{
    // Flags raised inside the scope are dropped here, so Check must be called before the guard
    // goes.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(saved_);
}

void TFloatGuard::Check() const
{
    // Underflow is not tested, unlike in Checked.
    if (std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW)) throw ECalcException();
}

} // namespace calc
