#pragma once
#include <memory>
#include <string>

#include "description/lnz_line.h"
#include "description/record_factory.h"

namespace furloom::testing_util {

// A record of the type sections of kind hold, read from a data text.
inline std::unique_ptr<TLNZLine> parsedRecord(SectionKind kind, const std::string& text) {
    auto record = RecordClassOf(kind);
    record->ParseText(text);
    return record;
}

template <class T>
std::unique_ptr<T> parsed(const std::string& text) {
    auto record = std::make_unique<T>();
    record->ParseText(text);
    return record;
}

// The text a record writes after reading text.
inline std::string rewritten(SectionKind kind, const std::string& text) {
    auto record = parsedRecord(kind, text);
    record->UpdateText();
    return std::string(record->Text());
}

inline std::string textOf(TLNZLine& record) {
    record.UpdateText();
    return std::string(record.Text());
}

}  // namespace furloom::testing_util
