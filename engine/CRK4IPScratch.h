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

    // exp(h·D_k)/n for every sample of op (n of them, D in the order of the centred spectrum),
    // interleaved, in transform order: the factors of CDataArrayComplex::MultiplySpectrumInTransformOrder.
    // Computed again only when h or the samples of op differ from the previous call.
    const double* GetSpectralFactors(const CDataArrayComplex& op, double h);

    // Checks op against the operator of the cached factors once; until ForgetOperatorCheck, calls of
    // GetSpectralFactors with this very array skip that comparison. For a caller that keeps op
    // unchanged over many steps.
    void TrustOperator(const CDataArrayComplex& op);
    void ForgetOperatorCheck() { m_trusted = nullptr; }
    bool IsTrusted(const CDataArrayComplex& op) const {
        return m_trusted != nullptr && m_trusted == op.GetSamples() && m_operator.GetSize() == op.GetSize();
    }

    // The Runge-Kutta stage 1, and later the argument of stage 4 in the same array. The step keeps the
    // interaction-picture field in the field itself, and stages 2 and 3 act sample by sample, so they
    // live only inside the pass that uses them.
    CDataArrayComplex stage;
    // The first stage of a next step kept by the step that made its field (see
    // RK4IPStepIntoKeepingFirstStage): stage then holds N(A) for the samples at field with the Kerr
    // coefficient c. TakeFirstStage says whether it does for these samples and c, and forgets it
    // either way: every step after it fills stage anew.
    void KeepFirstStage(const double* field, double c) {
        m_keptFor = field;
        m_keptCoefficient = c;
    }
    bool TakeFirstStage(const double* field, double c) {
        const bool kept = m_keptFor != nullptr && m_keptFor == field && m_keptCoefficient == c;
        m_keptFor = nullptr;
        return kept;
    }
    // The sum of |A|² of the last step's result where the step formed it on the way, else NaN.
    double result_energy = 0.0;
    // The transform buffer that the field and the stage share (see MultiplySpectrumInTransformOrder and
    // MultiplySpectraInTransformOrder: the two pass through the linear steps in pairs).
    double* GetTransformBuffer() { return m_transformBuffer.GetSamples(); }

private:
    // Makes m_operator a copy of op, dropping the factors when it was not one already.
    void TakeOperator(const CDataArrayComplex& op);

    CDataArrayComplex m_transformBuffer;
    CDataArrayComplex m_exponential;
    // The operator that m_exponential was computed from, compared sample by sample at every use:
    // far cheaper than the exponentials it saves.
    CDataArrayComplex m_operator;
    // The same operator in transform order.
    CDataArrayComplex m_ordered;
    double m_exponentialStep = 0.0;
    bool m_exponentialValid = false;
    // m_operator and m_ordered hold a copied operator (not just memory of the right size).
    bool m_operatorValid = false;
    const double* m_trusted = nullptr;
    const double* m_keptFor = nullptr;
    double m_keptCoefficient = 0.0;
};

}  // namespace lumivo
