#pragma once
// Calculation errors of path building. A computation that meets an
// impossible value (the root of a negative number, an overflow, a result
// that is no number) is abandoned as a whole instead of going on with a
// substitute; the procedure's path build catches the one exception type and
// refuses the parameters.
#include <stdexcept>
#include <string>

class ECalcException : public std::runtime_error {
public:
    explicit ECalcException(const std::string& msg = {}) : std::runtime_error(msg) {}
};

// Checked math: each raises ECalcException where the plain function would
// report an error (domain, pole, overflow, underflow, loss of significance)
// or give a value that is not finite.
namespace calc {

double Sqrt(double x);
double Acos(double x);
double Asin(double x);
double Atan2(double y, double x);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Pow(double x, double y);
double Log(double x);
// x / y; a zero divisor is an error.
double Divide(double x, double y);
// The value itself when finite, else ECalcException.
double Finite(double x);

// Watches the floating-point flags over a scope: Check raises
// ECalcException when a division by zero, an invalid operation or an
// overflow happened since construction. The flags are put back as found.
class TFloatGuard {
public:
    TFloatGuard();
    ~TFloatGuard();
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;
    void Check() const;

private:
    int saved_;
};

} // namespace calc
