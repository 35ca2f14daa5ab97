// Square root, sine, cosine and arctangent: fixed series whose constants and
// order of evaluation decide the last printed digits.
#pragma once

// x > 0: six Newton steps from a guess with the exponent halved.
double sqr_kernel(double x);
// Sine and cosine of x together (TAN needs both), returned in registers.
struct SineCosine {
    double sine, cosine;
};
SineCosine sine_cosine(double x);
inline void sin_cos_kernel(double x, double* sine, double* cosine) {
    SineCosine r = sine_cosine(x);
    *sine = r.sine;
    *cosine = r.cosine;
}
// The quadrant (0 to 3) of a whole number q of quarter turns: q modulo 4.
int quarter_turn_quadrant(double q);
double atn_kernel(double x);
