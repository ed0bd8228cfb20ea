#pragma once
// A two-dimensional map of doubles: propagation maps and spectrograms of the views, the
// "array2D" values of the XML archive and the result matrices of a parameter set. Element
// (x, y) lies at x·height + y (each column contiguous) in 128-byte-aligned memory.

#include <vector>

namespace lumivo {

class CMapBuffer {
public:
    CMapBuffer() = default;
    ~CMapBuffer() { Free(); }
    // Copies follow the assignment rule: a source without data empties the target; the two
    // values m_min and m_max are always copied.
    CMapBuffer(const CMapBuffer& other);
    CMapBuffer& operator=(const CMapBuffer& other);
    CMapBuffer(CMapBuffer&& other) noexcept;
    CMapBuffer& operator=(CMapBuffer&& other) noexcept;

    // Drops any data; for positive sizes allocates width × height uninitialised values and sets
    // the sizes. False (and empty) when a size is not positive or the memory is not there.
    bool Allocate(int width, int height);
    // Drops the data; m_min and m_max stay.
    void Free();
    // Copies sizes and values from source but leaves m_min and m_max as they are (the parameter
    // set copies its result matrices this way). A source without data leaves this map empty.
    void CopyDataFrom(const CMapBuffer& source);

    bool IsEmpty() const { return m_data == nullptr; }
    double& At(int x, int y) { return m_data[static_cast<long>(x) * m_height + y]; }
    double At(int x, int y) const { return m_data[static_cast<long>(x) * m_height + y]; }

    // Resamples the map in place to newWidth × newHeight with filter filterId (MapResampling.h).
    // False, with the map unchanged, for an unknown filter, an empty map or target size, or when
    // the memory is not there.
    bool Resample(int newWidth, int newHeight, int filterId);
    // The same into target, leaving this map as it is: target keeps its memory when it already has
    // the result's size (a picture resampled on every draw needs no new memory), and takes this
    // map's m_min and m_max. False, target unchanged, as for Resample or when target is this map.
    bool ResampleInto(CMapBuffer& target, int newWidth, int newHeight, int filterId) const;
    // Both passes spread the output columns over the threads of the parallel loop
    // (ParallelLoop.h); the result is the same bit for bit on any number of threads.
    // Pass along the columns: this map (already allocated with the output width) receives for
    // each of its rows i the resampled row rowOffset + i of source.
    void ResampleHorizontal(const CMapBuffer& source, int rowOffset, int ksize,
                            const std::vector<int>& bounds, const std::vector<double>& weights);
    // Pass along the rows: this map (already allocated with the output size) receives the
    // resampled columns of source.
    void ResampleVertical(const CMapBuffer& source, int ksize, const std::vector<int>& bounds,
                          const std::vector<double>& weights);

    // The map as text for the clipboard: one line per row y, the values of x = 0 .. width-1 as
    // "%g" separated by tabs; with toComma every '.' becomes ','.
    void CopyToClipboard(bool toComma) const;

    // Members in this order and public: the archive and the parameter set use them directly.
    // m_min and m_max are two values carried with the map; the views and the XML reader keep the
    // map's minimum and maximum in them.
    double m_min = 0.0;
    double m_max = 0.0;
    int m_width = 0;
    int m_height = 0;
    double* m_data = nullptr;  // m_width × m_height values, or null
};

}  // namespace lumivo
