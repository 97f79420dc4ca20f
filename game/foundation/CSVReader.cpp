/*
 * Turns CSV text into typed cells in three shapes: a map per row, a list per column, or bare rows.
 * The path-based readers load an asset's text and pass it to their text twins, which split lines,
 * split cells on unquoted commas, skip comment and blank rows, and type what remains. No state is
 * kept between calls. Lines are views into the input text, but cells are copied into strings, so
 * the results may outlive that text.
 */
#include "game/foundation/CSVReader.h"

#include "engine/assets/Resources.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Grimward {

int32_t CSVValue::AsInt() const {
    if (const auto* v = std::get_if<int32_t>(&m_value)) return *v;
    throw std::runtime_error("table cell is not an integer");
}

float CSVValue::AsFloat() const {
    if (const auto* v = std::get_if<float>(&m_value)) return *v;
    // TypeCell tries integers first, so a column written as 1.5 and 2 holds a float and an
    // integer. This branch lets callers read both alike, though integers beyond 2^24 may be
    // rounded.
    if (const auto* v = std::get_if<int32_t>(&m_value)) return static_cast<float>(*v);
    throw std::runtime_error("table cell is not a number");
}

const std::string& CSVValue::AsText() const {
    if (const auto* v = std::get_if<std::string>(&m_value)) return *v;
    throw std::runtime_error("table cell is not a text");
}

std::string CSVReader::LoadText(std::string_view path) {
    auto asset = Resources::Load<TextAsset>(std::string(path));
    // A failed load becomes empty text, which the readers turn into an empty result instead of an
    // error.
    return asset ? asset->text : std::string();
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            char other = c == '\r' ? '\n' : '\r';
            i += (i + 1 < text.size() && text[i + 1] == other) ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // The rest after the last break counts as a line even when empty: "a\n" gives two lines, and
    // empty text gives one.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
    // A comma separates cells when an even number of quotes lies to its right. In 1,"a,b",2 the
    // three commas have 2, 1 and 0 quotes after them, so only the middle one stays inside its
    // cell.
    size_t totalQuotes = 0;
    for (char c : line) totalQuotes += c == '"';
    std::vector<std::string> cells;
    size_t quotesSeen = 0;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++quotesSeen;
        } else if (c == ',' && (totalQuotes - quotesSeen) % 2 == 0) {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

std::string CSVReader::CleanCell(std::string_view cell) {
    size_t begin = 0;
    size_t end = cell.size();
    while (begin < end && cell[begin] == '"') ++begin;
    while (end > begin && cell[end - 1] == '"') --end;
    std::string cleaned;
    cleaned.reserve(end - begin);
    for (size_t i = begin; i < end; ++i)
        if (cell[i] != '\\') cleaned.push_back(cell[i]);
    return cleaned;
}

static bool IsNumberWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

static std::string_view TrimNumberWhite(std::string_view s) {
    while (!s.empty() && IsNumberWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberWhite(s.back())) s.remove_suffix(1);
    return s;
}

static bool ParseInteger(std::string_view s, int32_t& out) {
    s = TrimNumberWhite(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // The bound is 2^31, one above the largest positive value, so that -2147483648 can pass;
        // the check after the sign is applied rejects the positive one. Stopping here also keeps
        // the 64-bit sum from overflowing on long digit strings.
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// en-US float: sign, digits with "," group separators, "." decimals, exponent; white space around.
static bool ParseFloat(std::string_view s, float& out) {
    s = TrimNumberWhite(s);
    // from_chars accepts neither a leading plus nor group separators, so a reduced copy is parsed:
    // "+1,234.5" becomes "1234.5".
    std::string plain;
    plain.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') plain.push_back('-');
        ++i;
    }
    int digits = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            plain.push_back(c);
            ++digits;
        } else if (c == ',' && digits > 0) {
            // Group sizes are not checked, so "1,2" reads as 12.
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        plain.push_back('.');
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            plain.push_back(s[i]);
            ++digits;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, while "." and "-"
    // remain text.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain.push_back(s[i++]);
        int expDigits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++expDigits) plain.push_back(s[i]);
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    float value = 0;
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number outside the float range, such as 1e50, is refused here and ends up as text.
    if (ec != std::errc() || ptr != plain.data() + plain.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

CSVValue CSVReader::TypeCell(std::string cell) {
    int32_t integer = 0;
    // The order decides the type: "7" is an integer and "7.0" a float, while "2147483648" fails
    // the integer range and becomes a float.
    if (ParseInteger(cell, integer)) return CSVValue(integer);
    float number = 0;
    if (ParseFloat(cell, number)) return CSVValue(number);
    return CSVValue(std::move(cell));
}

bool CSVReader::EmptyLine(const std::vector<std::string>& cells) {
    for (const auto& cell : cells)
        if (!cell.empty()) return false;
    return true;
}

namespace {
enum class SkipRule { HeaderTable, ColumnTable };

bool Skipped(const std::vector<std::string>& cells, SkipRule rule) {
    // SplitCells returns at least one cell even for an empty line, so front() is valid here.
    if (cells.front() == "#COMMENT" || CSVReader::EmptyLine(cells)) return true;
    return rule == SkipRule::HeaderTable && cells.front().starts_with('#');
}
} // namespace

std::vector<CSVRow> CSVReader::Read(std::string_view path) {
    return ReadText(LoadText(path));
}

std::unordered_map<std::string, CSVCells> CSVReader::ReadColumns(std::string_view path) {
    return ReadColumnsText(LoadText(path));
}

std::vector<CSVCells> CSVReader::ReadLevels(std::string_view path) {
    return ReadLevelsText(LoadText(path));
}

std::vector<CSVRow> CSVReader::ReadText(std::string_view text) {
    std::vector<CSVRow> rows;
    auto lines = SplitLines(text);
    if (lines.size() < 2) return rows;
    // Header cells are used as they stand, without CleanCell, so quotes around a name stay part of
    // its key.
    const auto header = SplitCells(lines[0]);
    for (size_t l = 1; l < lines.size(); ++l) {
        auto cells = SplitCells(lines[l]);
        if (Skipped(cells, SkipRule::HeaderTable)) continue;
        CSVRow row;
        // Short rows simply lack the keys of their missing columns, and cells beyond the header
        // are dropped. When a header name repeats, the later cell wins.
        const size_t count = std::min(header.size(), cells.size());
        for (size_t j = 0; j < count; ++j) row.insert_or_assign(header[j], TypeCell(CleanCell(cells[j])));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::unordered_map<std::string, CSVCells> CSVReader::ReadColumnsText(std::string_view text) {
    std::unordered_map<std::string, CSVCells> columns;
    auto lines = SplitLines(text);
    if (lines.size() < 2) return columns;
    const auto header = SplitCells(lines[0]);
    // Creates the lists up front, so a column without any data is still present, as an empty list.
    for (const auto& name : header) columns[name];
    for (size_t l = 1; l < lines.size(); ++l) {
        auto cells = SplitCells(lines[l]);
        if (Skipped(cells, SkipRule::ColumnTable)) continue;
        const size_t count = std::min(header.size(), cells.size());
        // A short row adds nothing to its missing columns, so the same index in two lists may come
        // from different rows.
        for (size_t j = 0; j < count; ++j) columns[header[j]].push_back(TypeCell(CleanCell(cells[j])));
    }
    return columns;
}

std::vector<CSVCells> CSVReader::ReadLevelsText(std::string_view text) {
    std::vector<CSVCells> rows;
    auto lines = SplitLines(text);
    if (lines.size() < 2) return rows;
    for (auto line : lines) {
        auto cells = SplitCells(line);
        // This must come before the skip test, which would pass over "#EOF" as an ordinary row
        // starting with '#' and read on.
        if (cells.front() == "#EOF") break;
        if (Skipped(cells, SkipRule::HeaderTable)) continue;
        CSVCells row;
        for (auto& cell : cells)
            if (!cell.empty()) row.push_back(TypeCell(std::move(cell)));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Grimward
