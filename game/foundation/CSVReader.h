#pragma once
#include "game/Prelude.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Grimward {

// A typed table cell: a 32-bit integer, a float, or a text.
class CSVValue {
public:
    CSVValue() : m_value(std::string()) {}
    CSVValue(int32_t value) : m_value(value) {}
    CSVValue(float value) : m_value(value) {}
    CSVValue(std::string value) : m_value(std::move(value)) {}

    bool IsInt() const { return std::holds_alternative<int32_t>(m_value); }
    bool IsFloat() const { return std::holds_alternative<float>(m_value); }
    bool IsText() const { return std::holds_alternative<std::string>(m_value); }

    // Another kind than asked for is a fault of the table and throws.
    int32_t AsInt() const;
    // An integer cell reads as its float too.
    float AsFloat() const;
    const std::string& AsText() const;

    bool operator==(const CSVValue&) const = default;

private:
    std::variant<int32_t, float, std::string> m_value;
};

using CSVCells = std::vector<CSVValue>;
using CSVRow = std::unordered_map<std::string, CSVValue>;

// Reads the configuration tables shipped as CSV text assets.
class CSVReader {
public:
    // Header table: one dictionary per row, keyed by the header cells.
    static std::vector<CSVRow> Read(std::string_view path);
    // Column table: one list per header column.
    static std::unordered_map<std::string, CSVCells> ReadColumns(std::string_view path);
    // Headerless block file: rows of typed raw cells, empty cells left out, up to "#EOF".
    static std::vector<CSVCells> ReadLevels(std::string_view path);

    // The same readers over a table's text.
    static std::vector<CSVRow> ReadText(std::string_view text);
    static std::unordered_map<std::string, CSVCells> ReadColumnsText(std::string_view text);
    static std::vector<CSVCells> ReadLevelsText(std::string_view text);

    static bool EmptyLine(const std::vector<std::string>& cells);

    // Line breaks: CR LF, LF CR, LF or CR, tried in that order.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Commas outside double quotes separate cells; empty cells remain.
    static std::vector<std::string> SplitCells(std::string_view line);
    // Quotes trimmed at both ends, then every backslash removed.
    static std::string CleanCell(std::string_view cell);
    // Integer, else en-US float, else the text itself.
    static CSVValue TypeCell(std::string cell);

private:
    static std::string LoadText(std::string_view path);
};

} // namespace Grimward
