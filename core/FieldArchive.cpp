#include "FieldArchive.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CArchive.h"
#include "CDataArrayComplex.h"

namespace lumivo {

namespace {

constexpr uint64_t kBytesPerSample = 2 * sizeof(double);

// Everything one field of a file holds, read completely before any of it reaches the array.
struct FieldImage {
    int32_t count = 0;  // as stored; a negative count sizes the array to 0 like SetSize does
    std::vector<double> samples;
    CDataAxisTimeFrequency axis;
    double f0 = 0.0;
    double repetitionRate = 0.0;
};

// Reads count samples after checking that the archive holds them, so that a huge count from a
// broken file fails before anything is allocated.
void ReadSamples(CArchive& ar, int32_t count, std::vector<double>& samples) {
    const uint64_t n = static_cast<uint64_t>(std::max(count, 0));
    if (ar.BytesRemaining() / kBytesPerSample < n) throw CArchiveException(CArchiveException::endOfFile);
    samples.resize(static_cast<size_t>(n) * 2);
    ar.Read(samples.data(), static_cast<size_t>(n * kBytesPerSample));
}

// The archive form of WriteFieldToArchive for an array of count samples.
void ReadFieldForm(CArchive& ar, int32_t count, FieldImage& image) {
    const uint64_t n = static_cast<uint64_t>(std::max(count, 0));
    if (ar.BytesRemaining() / kBytesPerSample < n + 1) throw CArchiveException(CArchiveException::endOfFile);
    image.f0 = ar.ReadDouble();
    image.repetitionRate = ar.ReadDouble();
    ReadSamples(ar, count, image.samples);
}

// A field whose count disagrees with its own axis, or exceeds what a field may hold, is damage.
void CheckCount(int32_t count, const CDataAxisTimeFrequency& axis) {
    if (count > kMaxFieldSamples || axis.datapoints != std::max(count, 0))
        throw CArchiveException(CArchiveException::badSchema);
}

void CopySamples(CDataArrayComplex& field, const std::vector<double>& samples) {
    if (!samples.empty()) std::memcpy(field.GetSamples(), samples.data(), samples.size() * sizeof(double));
}

// The effect of CDataAxisTimeFrequency::Load on the array's axis: the assignment takes everything
// Load writes except the mode number.
void ApplyAxis(CDataArrayComplex& field, const CDataAxisTimeFrequency& axis) {
    field.sample_axis = axis;
    field.sample_axis.current_option = axis.current_option;
}

void ApplyFieldForm(CDataArrayComplex& field, const FieldImage& image) {
    field.repetition_rate = image.repetitionRate;
    field.sample_axis.SetTimeWindow(field.GetSize(), field.sample_axis.time_intervall, image.f0);
    CopySamples(field, image.samples);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

void WriteFieldToArchive(CArchive& ar, const CDataArrayComplex& field) {
    ar.WriteDouble(field.sample_axis.FrequencyNull);
    ar.WriteDouble(field.repetition_rate);
    const int n = field.GetSize();
    if (n > 0) ar.Write(field.GetSamples(), static_cast<size_t>(n) * kBytesPerSample);
    ar.Flush();
}

void ReadFieldFromArchive(CArchive& ar, CDataArrayComplex& field) {
    FieldImage image;
    ReadFieldForm(ar, field.GetSize(), image);
    ApplyFieldForm(field, image);
}

bool SerializeFieldPair(CArchive& ar, const std::string& archivePath, int32_t& value,
                        CDataArrayComplex* field1, CDataArrayComplex* field2, bool untagged,
                        std::string& version, std::string& folder) {
    if (!field1 || !field2) return true;
    folder = FolderOf(archivePath);

    FieldImage images[2];
    if (untagged) {
        const int32_t readValue = ar.ReadInt32();
        for (FieldImage& image : images) {
            image.count = ar.ReadInt32();
            ReadSamples(ar, image.count, image.samples);
            image.axis.Load(ar);
            CheckCount(image.count, image.axis);
        }
        value = readValue;
        CDataArrayComplex* fields[2] = {field1, field2};
        for (int i = 0; i < 2; ++i) {
            fields[i]->SetSize(images[i].count);
            CopySamples(*fields[i], images[i].samples);
            ApplyAxis(*fields[i], images[i].axis);
        }
        return true;
    }

    std::string tag;
    ar.ReadString(tag);
    if (tag != "QOX.0001" && tag != "QOX.0002") {
        version = tag;
        return true;
    }
    const int32_t readValue = ar.ReadInt32();
    const int32_t n = ar.ReadInt32();
    for (FieldImage& image : images) {
        image.count = n;
        image.axis.Load(ar);
        CheckCount(n, image.axis);
        ReadFieldForm(ar, n, image);
    }
    version = tag;
    value = readValue;
    CDataArrayComplex* fields[2] = {field1, field2};
    for (int i = 0; i < 2; ++i) {
        fields[i]->SetSize(n);
        ApplyAxis(*fields[i], images[i].axis);
        ApplyFieldForm(*fields[i], images[i]);
    }
    return false;
}

}  // namespace lumivo
