#pragma once
// "Simple automatical recompression ...": the propagation distance through a purely dispersive
// element (a grating or prism pair given by its Taylor coefficients) at which the pulse's
// autocorrelation is narrowest, found by the minimiser, each value one propagation.

#include <functional>

#include "CNLSEParameter.h"
#include "Minimiser.h"

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;
class CThreadInfoStruct;
struct CRecompressSettings;

class CFunctionGratingCompressor : public CFunction {
public:
    // Links the pulse, the element (prepared here for the pulse), the context and the document.
    void Init(CDataArrayComplex* input, CNLSEParameter* element, CThreadInfoStruct* context, CLumivoDoc* document);
    // The autocorrelation width (s) of the pulse after x metres of the element.
    double Value(double x) override;

private:
    CDataArrayComplex* m_input = nullptr;
    CNLSEParameter* m_element = nullptr;
    CThreadInfoStruct* m_context = nullptr;
    CLumivoDoc* m_document = nullptr;
};

// Turns a copy of set into the dispersive element of the settings, finds the best distance from
// 0.1 × and 1 × the initial step, and propagates the document's pulse over it. The distance in m, or
// 0.0 when nothing was done (a second field in use, or no dispersion given).
double RecompressAtOptimalGratingDistance(CLumivoDoc& document, CNLSEParameter set,
                                          const CRecompressSettings& settings);

// Command 170. editSettings shows the settings dialog on the document's record; false is Cancel.
void OnRecompressAtOptimalGratingDistance(CLumivoDoc& document,
                                          const std::function<bool(CRecompressSettings&)>& editSettings);

}  // namespace lumivo
