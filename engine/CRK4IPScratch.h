#pragma once
// The work arrays of one running interaction-picture Runge-Kutta step, owned by its caller so that a
// step never allocates, and the cached spectral factors exp(h·D) of the step's linear operator D.
// Two steps running at the same time need two scratch sets.

#include "CDataArrayComplex.h"

namespace lumivo {

class CRK4IPScratch {
public:
    // Sizes the arrays for fields of n samples, transform buffers included. Allocates only when n
    // differs from the last call.
    void Reserve(int n);

    // exp(h·D_k) for every sample of op, interleaved real and imaginary parts in op's order. Computed
    // again only when h or the samples of op differ from the previous call.
    const double* GetExponential(const CDataArrayComplex& op, double h);

    // Checks op against the operator of the cached factors once; until ForgetOperatorCheck, calls of
    // GetExponential with this very array skip that comparison. For a caller that keeps op unchanged
    // over many steps.
    void TrustOperator(const CDataArrayComplex& op);
    void ForgetOperatorCheck() { m_trusted = nullptr; }

    // The Runge-Kutta stages 1 and 4. The step keeps the interaction-picture field in the field itself,
    // and stages 2 and 3 act sample by sample, so they live only inside the pass that uses them.
    CDataArrayComplex stage1;
    CDataArrayComplex stage4;

private:
    // Makes m_operator a copy of op, dropping the factors when it was not one already.
    void TakeOperator(const CDataArrayComplex& op);

    CDataArrayComplex m_exponential;
    // The operator that m_exponential was computed from, compared sample by sample at every use:
    // far cheaper than the exponentials it saves.
    CDataArrayComplex m_operator;
    double m_exponentialStep = 0.0;
    bool m_exponentialValid = false;
    const double* m_trusted = nullptr;
};

}  // namespace lumivo
