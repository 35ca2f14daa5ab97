// Square root, sine, cosine and arctangent: fixed series whose constants and
// order of evaluation decide the last printed digits.
#pragma once

// x > 0: six Newton steps from a guess with the exponent halved.
double sqr_kernel(double x);
// Sine and cosine of x together (TAN needs both).
void sin_cos_kernel(double x, double* sine, double* cosine);
double atn_kernel(double x);
