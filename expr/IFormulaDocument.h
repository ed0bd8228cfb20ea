#pragma once
// What the formula parser needs of the document when it rebinds to it: the spectrum of the current
// field (the spectrum bank's entry at the current index). The document implements it.

namespace lumivo {

class CDataArrayComplex;

class IFormulaDocument {
public:
    virtual CDataArrayComplex* GetCurrentSpectrum() = 0;

protected:
    ~IFormulaDocument() = default;
};

}  // namespace lumivo
