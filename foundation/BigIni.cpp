/*
 * Keeps an INI file in memory as an ordered list of sections, each holding its raw lines, and
 * writes it back only when something changed. LoadFile and the LoadFrom calls fill the list
 * through AppendLine; MarkDuplicates then flags every later section whose case-folded name repeats
 * an earlier one, so lookups skip it while the file image still keeps it. Reads and writes find
 * their line through FindKey, which starts at the section used last, and writes set Modified_,
 * which FlushFile clears after an atomic write. A failed load blocks every flush. Free functions
 * give the text forms of numbers, dates and times that the typed Read and Write methods use, with
 * a comma as decimal separator.
 */
#include "foundation/BigIni.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <istream>
#include <iterator>
#include <new>
#include <ostream>
#include <unordered_set>

#include "foundation/AtomicFile.h"
#include "foundation/Messages.h"
#include "foundation/TextTable.h"

namespace tav {

namespace {

// A line holding only this mark is dropped when a file is read (eofMarkIsEmpty), but kept as text
// from LoadFromStrings or LoadFromText.
constexpr char kEofMark = '\x1A';
constexpr long long kMsPerDay = 86400000;
// Day serial of 01.01.1970 (serials count from 30.12.1899).
constexpr long long kUnixEpochSerial = 25569;
// Serials of 01.01.0001 and of 01.01.10000: the dates a text can hold.
constexpr long long kFirstSerial = -693593;
// Exclusive bound: SplitDateTime refuses a day at or past it, so DateText gets a year of 1 to 9999
// and prints exactly four digits.
constexpr long long kEndSerial = 2958466;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only blanks and tabs are trimmed; CR, LF and other control characters stay.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A value must stay on its line: every line end (CR LF or LF) becomes one blank. A lone CR
// is no line end for the reader, which keeps it in the value, so it is kept here too.
std::string OneLine(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // Example: "a\r\nb\nc" becomes "a b c", while "a\rb" stays as it is.
    if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

// "[name]" with optional blanks or tabs after the "]"; the name is not trimmed.
bool IsSectionLine(std::string_view line, std::string& name) {
  // A line with leading blanks is no section line; inside a section it is kept as an ordinary
  // line.
  if (line.empty() || line.front() != '[') return false;
  while (line.size() > 1 && IsBlank(line.back())) line.remove_suffix(1);
  if (line.size() < 2 || line.back() != ']') return false;
  // "[]" gives the empty name, "[ a ]" the name " a ".
  name.assign(line.substr(1, line.size() - 2));
  return true;
}

// Only the last two digits of v are written; DateText prints a year as two such halves, 2024 as
// "20" and "24".
void AppendTwoDigits(std::string& out, long long v) {
  out += static_cast<char>('0' + (v / 10) % 10);
  out += static_cast<char>('0' + v % 10);
}

// Splits a date-time into its day serial and its time in milliseconds; false when it has no
// text form. The integer part is the day, the fraction's magnitude the time (also before 1900).
bool SplitDateTime(TDateTime value, long long& day, long long& ms) {
  if (!std::isfinite(value)) return false;
  double whole;
  // Example -1.25: whole is -1 and the fraction 0.25, so day -1 at 06:00; Combine turns -1 and
  // 0.25 back into -1.25.
  const double frac = std::fabs(std::modf(value, &whole));
  if (whole < static_cast<double>(kFirstSerial) || whole >= static_cast<double>(kEndSerial)) return false;
  day = static_cast<long long>(whole);
  ms = std::llround(frac * static_cast<double>(kMsPerDay));
  // Rounding can reach a full day (a fraction of 0.9999999999 gives 86400000 ms); that carries
  // into the next day, which may then pass the end, hence the check below.
  if (ms >= kMsPerDay) ms -= kMsPerDay, ++day;
  return day < kEndSerial;
}

std::string DateText(long long day) {
  using namespace std::chrono;
  // sys_days counts from 1970, so the serial is shifted by kUnixEpochSerial: serial 25569 gives
  // days{0}, 01.01.1970.
  const year_month_day ymd{sys_days{days{day - kUnixEpochSerial}}};
  std::string out;
  AppendTwoDigits(out, static_cast<unsigned>(ymd.day()));
  out += '.';
  AppendTwoDigits(out, static_cast<unsigned>(ymd.month()));
  out += '.';
  const int y = static_cast<int>(ymd.year());
  AppendTwoDigits(out, y / 100);
  AppendTwoDigits(out, y % 100);
  return out;
}

std::string TimeText(long long ms) {
  // ms is below one day here, so the hours stay at most 23 and fit two digits.
  const long long s = ms / 1000;
  std::string out;
  AppendTwoDigits(out, s / 3600);
  out += ':';
  AppendTwoDigits(out, s / 60 % 60);
  out += ':';
  AppendTwoDigits(out, s % 60);
  return out;
}

// Unsigned decimal number of 1..maxDigits digits, the whole text.
bool ParseSmall(std::string_view s, int maxDigits, int& out) {
  // Leading zeros count as digits, so "007" fails a two-digit part.
  if (s.empty() || static_cast<int>(s.size()) > maxDigits) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Splits s at sep into at most `max` parts; false when there are more.
bool SplitParts(std::string_view s, char sep, std::string_view* parts, int max, int& count) {
  count = 0;
  for (;;) {
    if (count == max) return false;
    const std::size_t p = s.find(sep);
    parts[count++] = s.substr(0, p);
    if (p == std::string_view::npos) return true;
    s.remove_prefix(p + 1);
  }
}

bool ParseDatePart(std::string_view s, long long& serial) {
  std::string_view parts[3];
  int n = 0;
  int d, m, y;
  if (!SplitParts(s, '.', parts, 3, n) || n != 3) return false;
  if (!ParseSmall(parts[0], 2, d) || !ParseSmall(parts[1], 2, m) || !ParseSmall(parts[2], 4, y)) return false;
  // A year of one or two digits is windowed: "5.3.24" is 05.03.2024, "5.3.87" is 05.03.1987; three
  // or four digits stand as they are, so "024" is year 24.
  if (parts[2].size() <= 2) y += y < 50 ? 2000 : 1900;
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // ok() rejects days beyond the month, such as 31.02.; y < 1 rejects the four-digit year "0000",
  // which chrono would accept.
  if (y < 1 || !ymd.ok()) return false;
  serial = sys_days{ymd}.time_since_epoch().count() + kUnixEpochSerial;
  return true;
}

bool ParseTimePart(std::string_view s, double& fraction) {
  std::string_view parts[3];
  int n = 0;
  int h, mi, sec = 0;
  // Seconds are optional: "7:5" reads as 07:05:00, a fraction of 25500 / 86400.
  if (!SplitParts(s, ':', parts, 3, n) || n < 2) return false;
  if (!ParseSmall(parts[0], 2, h) || !ParseSmall(parts[1], 2, mi)) return false;
  if (n == 3 && !ParseSmall(parts[2], 2, sec)) return false;
  if (h > 23 || mi > 59 || sec > 59) return false;
  fraction = static_cast<double>((h * 60 + mi) * 60 + sec) / 86400.0;
  return true;
}

// Index of the first line whose text before its first "=" is Ident (any case), or -1.
std::int32_t KeyLine(const std::vector<std::string>& lines, std::string_view Ident) {
  // The text before "=" is not trimmed, so a line "Key =1" does not match "Key".
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::size_t eq = lines[j].find('=');
    if (eq != std::string::npos && EqualsNoCase(std::string_view(lines[j]).substr(0, eq), Ident))
      return static_cast<std::int32_t>(j);
  }
  return -1;
}

// The file image line by line: every section that has lines, each followed by a blank line.
template <class Emit>
void ForEachImageLine(const std::vector<TSectionList::Entry>& items, Emit emit) {
  for (const auto& e : items) {
    // A section without lines is left out, header included, so an empty section vanishes from the
    // next save; duplicate sections are written like any other.
    if (e.Lines.empty()) continue;
    emit("[" + e.Name + "]");
    for (const auto& line : e.Lines) emit(line);
    emit(std::string_view());
  }
}

TDateTime Combine(long long day, double fraction) {
  // For a negative day the fraction is subtracted, mirroring SplitDateTime, which splits off its
  // magnitude.
  return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

}  // namespace

// ----- text forms -------------------------------------------------------------------------

std::int32_t IniStrToInt(std::string_view text, std::int32_t Default) {
  // Any text IniParseInt rejects, the empty one included, gives Default.
  std::int32_t v = Default;
  return IniParseInt(text, v) ? v : Default;
}

double IniStrToFloat(std::string_view text, double Default) {
  double v = Default;
  return IniParseFloat(text, v) ? v : Default;
}

bool IniParseInt(std::string_view text, std::int32_t& out) {
  // Deliberate: blanks and tabs around the number are read over, after it too ("12 " is 12),
  // as around a decimal number; a trailing blank typed into a file silently turned its value
  // into the default.
  std::string s(TrimBlanks(text));
  // "0x1F" becomes "$1F"; a signed form such as "-0x1F" is caught by the second prefix test below
  // instead.
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = "$" + s.substr(2);
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true, ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true, i += 2;
  }
  if (i >= s.size()) return false;
  // Hex may fill all 32 bits and is taken as a bit pattern, so "$FFFFFFFF" gives -1; the negative
  // decimal limit is one above the positive one, so "-2147483648" is accepted. The check after
  // each digit keeps v far below the 64-bit limit.
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (neg ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const int digit = hex ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (digit < 0) return false;
    v = v * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (v > limit) return false;
  }
  auto u = static_cast<std::uint32_t>(v);
  // Negating in unsigned arithmetic wraps, so 0x80000000 stays 0x80000000 (INT32_MIN) and "-$1"
  // gives -1, without signed overflow.
  if (neg) u = 0u - u;
  out = static_cast<std::int32_t>(u);
  return true;
}

bool IniParseFloat(std::string_view text, double& out) {
  const std::string_view s = TrimBlanks(text);
  std::string buf;
  buf.reserve(s.size());
  std::size_t i = 0;
  // A plus sign is dropped, since from_chars takes none.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') buf += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool separator = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      buf += c, ++mantissaDigits;
    } else if ((c == ',' || c == '.') && !separator) {
      buf += '.', separator = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    buf += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf += s[i++];
    int expDigits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) buf += s[i], ++expDigits;
    if (expDigits == 0) return false;
  }
  // Anything after the number, as in "12kWh", makes the whole text invalid; the texts "NAN" and
  // "INF" have no digits and fail above.
  if (i != s.size()) return false;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
  if (ec != std::errc() || ptr != buf.data() + buf.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string IniFloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  // 15 significant digits: d.dddddddddddddde±x
  char buf[40];
  // Precision 14 after the point gives 15 significant digits; digits and exponent are taken apart
  // so the number can be laid out again with a comma.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t ePos = sci.find('e');
  std::string digits;
  bool neg = false;
  for (char c : sci.substr(0, ePos)) {
    if (c == '-') neg = true;
    if (c >= '0' && c <= '9') digits += c;
  }
  int exp = 0;
  std::string_view es = sci.substr(ePos + 1);
  if (!es.empty() && es.front() == '+') es.remove_prefix(1);
  std::from_chars(es.data(), es.data() + es.size(), exp);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = neg ? "-" : "";
  const int len = static_cast<int>(digits.size());
  // Examples: 1234.5 gives digits "12345" and exp 3, so "1234,5"; 0.001 gives exp -3, so "0,001";
  // 1000 gives "1000"; 1e20 gives "1E20" and 1.5e-7 "1,5E-7", both of which IniParseFloat reads
  // back.
  if (exp >= -5 && exp < 15) {
    if (exp < 0) {
      out += "0,";
      out.append(static_cast<std::size_t>(-exp - 1), '0');
      out += digits;
    } else if (len <= exp + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exp + 1 - len), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exp + 1));
      out += ',';
      out += digits.substr(static_cast<std::size_t>(exp + 1));
    }
  } else {
    out += digits[0];
    if (len > 1) out += ',' + digits.substr(1);
    out += 'E';
    out += std::to_string(exp);
  }
  return out;
}

std::string IniDateToStr(TDateTime value) {
  long long day, ms;
  // A value with no text form (not finite, or outside years 1 to 9999) gives an empty text.
  return SplitDateTime(value, day, ms) ? DateText(day) : std::string();
}

std::string IniTimeToStr(TDateTime value) {
  long long day, ms;
  return SplitDateTime(value, day, ms) ? TimeText(ms) : std::string();
}

std::string IniDateTimeToStr(TDateTime value) {
  long long day, ms;
  if (!SplitDateTime(value, day, ms)) return std::string();
  // Midnight is written as the date alone; IniStrToDateTime reads that back with a fraction of 0.
  return ms == 0 ? DateText(day) : DateText(day) + " " + TimeText(ms);
}

bool IniStrToDate(std::string_view text, TDateTime& out) {
  long long day;
  if (!ParseDatePart(TrimBlanks(text), day)) return false;
  out = static_cast<double>(day);
  return true;
}

bool IniStrToTime(std::string_view text, TDateTime& out) {
  double fraction;
  if (!ParseTimePart(TrimBlanks(text), fraction)) return false;
  out = fraction;
  return true;
}

bool IniStrToDateTime(std::string_view text, TDateTime& out) {
  const std::string_view s = TrimBlanks(text);
  // The date ends at the first blank or tab; the rest, trimmed, must be a valid time, so
  // "05.03.2024 x" fails as a whole.
  const std::size_t blank = s.find_first_of(" \t");
  long long day;
  if (!ParseDatePart(s.substr(0, blank), day)) return false;
  double fraction = 0;
  if (blank != std::string_view::npos && !ParseTimePart(TrimBlanks(s.substr(blank)), fraction)) return false;
  out = Combine(day, fraction);
  return true;
}

// ----- TSectionList ------------------------------------------------------------------------

int TSectionList::IndexOf(std::string_view Name) {
  // The search starts at the section found last and wraps round, so repeated lookups of one
  // section cost one comparison; since later equal names are flagged Duplicate, only the first is
  // ever found.
  const int n = Count();
  if (LastFound < 0 || LastFound >= n) LastFound = 0;
  for (int k = 0; k < n; ++k) {
    const int i = (LastFound + k) % n;
    const Entry& e = Items[static_cast<std::size_t>(i)];
    if (!e.Duplicate && EqualsNoCase(e.Name, Name)) {
      LastFound = i;
      return i;
    }
  }
  return -1;
}

// ----- TBigIniFile -------------------------------------------------------------------------

TBigIniFile::TBigIniFile(const std::string& FileName, CodePage codePage)
    : CodePage_(codePage), Encoding_(EncodingOf(codePage)) {
  // SetFileName reads the file at once; a file that does not exist gives an empty image, not an
  // error.
  SetFileName(FileName);
}

TBigIniFile::~TBigIniFile() {
  try {
    // Pending changes are written here; a failure can only be shown, not returned.
    if (!FlushFile()) ShowMessageLines(LastError_);
  } catch (...) {
    // a destructor must not throw; the message service itself failed
  }
}

bool TBigIniFile::SetFileName(const std::string& Name) {
  // If the current file cannot be written, name, content and Modified_ stay as they were and false
  // is returned, so unsaved changes are not dropped.
  if (!FlushFile()) return false;
  Clear();
  FileName_ = Name;
  LoadError_.clear();
  LastError_.clear();
  Encoding_ = EncodingOf(CodePage_);
  EncodingEvident_ = false;
  // The load may set LoadError_, which then blocks every flush to this name.
  if (!Name.empty()) LoadFile(Name);
  // What was loaded counts as unchanged.
  Modified_ = false;
  return true;
}

std::int32_t TBigIniFile::FindKey(std::string_view Section, std::string_view Ident,
                                  std::vector<std::string>*& List, bool CreateSection) {
  List = nullptr;
  auto& items = Sections.Items;
  const int n = Sections.Count();
  // CurSection_ can be out of range after sections were removed; it then falls back to 0.
  const int start = (CurSection_ >= 0 && CurSection_ < n) ? CurSection_ : 0;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    auto& e = items[static_cast<std::size_t>(i)];
    if (e.Duplicate || !EqualsNoCase(e.Name, Section)) continue;
    CurSection_ = i;
    List = &e.Lines;
    return KeyLine(e.Lines, Ident);
  }
  if (CreateSection) {
    // The new section goes at the end and CurSection_ = n is its index. List points into Items, so
    // it holds only until sections are next added or removed.
    items.push_back({std::string(Section), {}, false});
    CurSection_ = n;
    List = &items.back().Lines;
  }
  return -1;
}

void TBigIniFile::MarkDuplicates() {
  std::unordered_set<std::string> seen;
  // The first spelling wins: of "[Abc]" and a later "[ABC]", the later one is flagged and never
  // reached by lookups.
  for (auto& e : Sections.Items) e.Duplicate = !seen.insert(FoldCaseUtf8(e.Name)).second;
}

bool TBigIniFile::EraseDuplicates() {
  auto& items = Sections.Items;
  const auto before = items.size();
  std::erase_if(items, [](const TSectionList::Entry& e) { return e.Duplicate; });
  if (items.size() == before) return false;
  // Removal shifts indices, so both cached positions restart at 0.
  Sections.LastFound = 0;
  CurSection_ = 0;
  Modified_ = true;
  return true;
}

bool TBigIniFile::HasDuplicates() const {
  for (const auto& e : Sections.Items)
    if (e.Duplicate) return true;
  return false;
}

std::vector<std::string> TBigIniFile::DuplicateSectionNames() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> reported;
  for (const auto& e : Sections.Items) {
    if (!e.Duplicate) continue;
    const std::string key = FoldCaseUtf8(e.Name);
    if (!reported.insert(key).second) continue;
    // Reports the first section's spelling, once per folded name, however many duplicates it has.
    for (const auto& first : Sections.Items)
      if (!first.Duplicate && FoldCaseUtf8(first.Name) == key) names.push_back(first.Name);
  }
  return names;
}

void TBigIniFile::AppendLine(std::string_view line, bool eofMarkIsEmpty, bool& inSection) {
  // Empty lines are dropped here, before anything is allocated for them.
  if (line.empty() || (eofMarkIsEmpty && line.size() == 1 && line[0] == kEofMark)) return;
  auto& items = Sections.Items;
  std::string name;
  if (IsSectionLine(line, name)) {
    items.push_back({std::move(name), {}, false});
    inSection = true;
  } else if (inSection) {
    // Lines are kept raw, including ones without "=", and written back as they came.
    items.back().Lines.emplace_back(line);
  }
}

void TBigIniFile::AppendLines(const std::vector<std::string>& lines, bool eofMarkIsEmpty) {
  bool inSection = false;
  for (const std::string& line : lines) AppendLine(line, eofMarkIsEmpty, inSection);
  // Recomputed over all sections, earlier ones included, since appended text may repeat a name
  // already held.
  MarkDuplicates();
}

void TBigIniFile::AppendText(std::string_view text, bool eofMarkIsEmpty) {
  bool inSection = false;
  ForEachLine(text, [&](std::string_view line) { AppendLine(line, eofMarkIsEmpty, inSection); });
  MarkDuplicates();
}

void TBigIniFile::LoadFile(const std::string& Name, std::uintmax_t MaxBytes) {
  CurSection_ = 0;
  std::error_code ec;
  const auto st = std::filesystem::status(Name, ec);
  // A missing file is no error: the image stays empty and a later flush writes the file.
  if (st.type() == std::filesystem::file_type::not_found) return;
  std::string bytes;
  std::string err;
  // Any other status failure is recorded; the file may exist, so the load error keeps flushes from
  // replacing it.
  if (ec) {
    LoadError_ = ReadFailureText(Name, SystemGrund(ec.value()));
    return;
  }
  if (!ReadWholeFile(Name, bytes, &err, MaxBytes)) {
    LoadError_ = err;
    return;
  }
  // Kept for EncodingForWrite when the image is written later.
  EncodingEvident_ = EncodingEvident(bytes);
  try {
    // true: a line of only the end-of-file mark is dropped.
    AppendText(DecodeText(bytes, CodePage_, &Encoding_), true);
  } catch (const std::bad_alloc&) {
    // What was taken in so far is no image of the file; a flush must not write it.
    Clear();
    LoadError_ = ReadFailureText(Name, T(TX::GrundSpeicher));
  }
}

void TBigIniFile::Clear() {
  Sections.Items.clear();
  Sections.LastFound = 0;
  CurSection_ = 0;
}

void TBigIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
  std::vector<std::string>* list = nullptr;
  // With CreateSection true a missing section is added empty; an empty section is not written, so
  // the file image stays the same.
  const std::int32_t i = FindKey(Section, Ident, list, true);
  if (i < 0) return;
  list->erase(list->begin() + i);
  Modified_ = true;
}

void TBigIniFile::EraseSection(std::string_view Section) {
  auto& items = Sections.Items;
  const auto before = items.size();
  // Every section of that name is removed, duplicates included.
  std::erase_if(items, [&](const TSectionList::Entry& e) { return EqualsNoCase(e.Name, Section); });
  if (items.size() == before) return;
  Sections.LastFound = 0;
  if (CurSection_ >= Sections.Count()) CurSection_ = 0;
  Modified_ = true;
}

void TBigIniFile::SaveToStrings(std::vector<std::string>& Strings) const {
  ForEachImageLine(Sections.Items, [&Strings](std::string_view line) { Strings.emplace_back(line); });
}

namespace {

std::string ImageText(const std::vector<TSectionList::Entry>& items) {
  std::string text;
  ForEachImageLine(items, [&text](std::string_view line) {
    text += line;
    // Lines are joined with CR LF; each section ends with a blank line.
    text += "\r\n";
  });
  return text;
}

}  // namespace

std::string TBigIniFile::FileImage() const {
  const std::string text = ImageText(Sections.Items);
  // FlushFile uses ExactFileImage instead, which reports a problem rather than producing bytes.
  return EncodeText(text, EncodingForWrite(text, Encoding_, EncodingEvident_));
}

bool TBigIniFile::ExactFileImage(std::string& bytes, std::string& problem) const {
  const std::string text = ImageText(Sections.Items);
  return EncodeTextExact(text, EncodingForWrite(text, Encoding_, EncodingEvident_), bytes, &problem);
}

std::string NotWrittenText(const std::string& fileName, const std::string& problem) {
  return TextMit(TX::DateiBleibtUnveraendert, {fileName, problem});
}

void TBigIniFile::LoadFromStrings(const std::vector<std::string>& Strings) {
  CurSection_ = 0;
  // Appends to what is held without setting Modified_, so this content is written only after a
  // later change.
  AppendLines(Strings, false);
}

void TBigIniFile::LoadFromText(std::string_view Text) {
  CurSection_ = 0;
  AppendText(Text, false);
}

bool TBigIniFile::FlushFile() {
  // Order matters: a load error is checked before encoding, and encoding before writing, so any
  // failure leaves the file untouched and Modified_ set for a later try.
  if (!Modified_) return true;
  if (FileName_.empty()) {
    // Without a file name changes live in memory only; clearing the flag keeps the destructor
    // quiet.
    Modified_ = false;
    return true;
  }
  if (!LoadError_.empty()) {
    // The file could not be read; replacing it by what we hold would lose its content.
    LastError_ = TextMit(TX::DateiUngelesenNichtGeschrieben, {FileName_}) + "|" + LoadError_;
    return false;
  }
  std::string bytes;
  std::string err;
  if (!ExactFileImage(bytes, err)) {
    LastError_ = NotWrittenText(FileName_, err);
    return false;
  }
  if (!WriteFileAtomic(FileName_, bytes, &err)) {
    LastError_ = err;
    return false;
  }
  // What was written decides the encoding from now on, as a fresh read would.
  DecodeText(bytes, CodePage_, &Encoding_);
  EncodingEvident_ = EncodingEvident(bytes);
  LastError_.clear();
  Modified_ = false;
  return true;
}

std::string TBigIniFile::ReadStringValue(std::string_view Section, std::string_view Ident,
                                         const std::string& Default) {
  return ReadString(Section, Ident, Default);
}

std::int32_t TBigIniFile::ReadBinaryStream(std::string_view Section, std::string_view Ident,
                                           std::ostream& Stream) {
  const std::string text = ReadStringValue(Section, Ident, std::string());
  // Two hex digits per byte; a trailing odd character is ignored and a pair with a non-hex digit
  // gives 0: "4G41" gives bytes 0 and 0x41, count 2.
  const std::size_t count = text.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const int hi = HexDigit(text[2 * i]);
    const int lo = HexDigit(text[2 * i + 1]);
    Stream.put(static_cast<char>(hi < 0 || lo < 0 ? 0 : hi * 16 + lo));
  }
  return static_cast<std::int32_t>(count);
}

bool TBigIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) {
  // Any nonzero integer is true; a text that is no integer gives Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

TDateTime TBigIniFile::ReadDate(std::string_view Section, std::string_view Ident, TDateTime Default) {
  TDateTime v;
  return IniStrToDate(ReadString(Section, Ident, std::string()), v) ? v : Default;
}

TDateTime TBigIniFile::ReadDateTime(std::string_view Section, std::string_view Ident,
                                    TDateTime Default) {
  TDateTime v;
  return IniStrToDateTime(ReadString(Section, Ident, std::string()), v) ? v : Default;
}

double TBigIniFile::ReadFloat(std::string_view Section, std::string_view Ident, double Default) {
  return IniStrToFloat(ReadString(Section, Ident, std::string()), Default);
}

std::int32_t TBigIniFile::ReadInteger(std::string_view Section, std::string_view Ident,
                                      std::int32_t Default) {
  return IniStrToInt(ReadString(Section, Ident, std::string()), Default);
}

void TBigIniFile::ReadSection(std::string_view Section, std::vector<std::string>& Strings) {
  // IndexOf leaves CurSection_ alone; keys are appended to Strings without clearing it, unlike
  // ReadSections.
  const int i = Sections.IndexOf(Section);
  if (i < 0) return;
  for (const auto& line : Sections.Items[static_cast<std::size_t>(i)].Lines) {
    const std::size_t eq = line.find('=');
    // eq > 0 skips a line "=x", which names no key; lines without "=" are skipped too.
    if (eq != std::string::npos && eq > 0) Strings.push_back(line.substr(0, eq));
  }
}

void TBigIniFile::ReadSections(std::vector<std::string>& Strings) const {
  Strings.clear();
  for (const auto& e : Sections.Items)
    if (!e.Duplicate) Strings.push_back(e.Name);
}

void TBigIniFile::ReadSectionValues(std::string_view Section, std::vector<std::string>& Strings) {
  const int i = Sections.IndexOf(Section);
  if (i < 0) return;
  const auto& lines = Sections.Items[static_cast<std::size_t>(i)].Lines;
  // The raw lines, those without "=" included.
  Strings.insert(Strings.end(), lines.begin(), lines.end());
}

std::string TBigIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                    const std::string& Default) {
  std::vector<std::string>* list = nullptr;
  const std::int32_t i = FindKey(Section, Ident, list, false);
  if (i < 0) return Default;
  const std::string& line = (*list)[static_cast<std::size_t>(i)];
  // Everything after the first "=", untrimmed: "Key= 5 " gives " 5 ", which IniParseInt still
  // reads as 5.
  return line.substr(line.find('=') + 1);
}

TDateTime TBigIniFile::ReadTime(std::string_view Section, std::string_view Ident, TDateTime Default) {
  TDateTime v;
  return IniStrToTime(ReadString(Section, Ident, std::string()), v) ? v : Default;
}

bool TBigIniFile::SectionExists(std::string_view Section) { return Sections.IndexOf(Section) >= 0; }

bool TBigIniFile::ValueExists(std::string_view Section, std::string_view Ident) {
  const int i = Sections.IndexOf(Section);
  // A line "=x" has no key: the empty name is never a value, as ReadSection lists no such key.
  return i >= 0 && !Ident.empty() &&
         KeyLine(Sections.Items[static_cast<std::size_t>(i)].Lines, Ident) >= 0;
}

bool TBigIniFile::WriteStringValue(std::string_view Section, std::string_view Ident,
                                   std::string_view Value) {
  return WriteString(Section, Ident, Value);
}

bool TBigIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  return WriteString(Section, Ident, Value ? "1" : "0");
}

bool TBigIniFile::WriteBinaryStream(std::string_view Section, std::string_view Ident,
                                    std::istream& Stream) {
  // Upper-case pairs, two per byte, which ReadBinaryStream reads back.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::istreambuf_iterator<char> it(Stream), end; it != end; ++it) {
    const auto b = static_cast<unsigned char>(*it);
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return WriteStringValue(Section, Ident, text);
}

bool TBigIniFile::WriteDate(std::string_view Section, std::string_view Ident, TDateTime Value) {
  return WriteString(Section, Ident, IniDateToStr(Value));
}

bool TBigIniFile::WriteDateTime(std::string_view Section, std::string_view Ident, TDateTime Value) {
  return WriteString(Section, Ident, IniDateTimeToStr(Value));
}

bool TBigIniFile::WriteFloat(std::string_view Section, std::string_view Ident, double Value) {
  return WriteString(Section, Ident, IniFloatToStr(Value));
}

bool TBigIniFile::WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value) {
  // Plain decimal, which IniParseInt reads back.
  return WriteString(Section, Ident, std::to_string(Value));
}

bool TBigIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
  if (Ident.empty()) {
    // Only the all-empty call has a meaning: write the file now. An empty key never erases.
    return Section.empty() && Value.empty() && FlushFile();
  }
  // A key with "=" or starting with "[" could read back as another key or a section header, and a
  // line break would split the line, so such writes are refused.
  if (Ident.find('=') != std::string_view::npos || Ident.front() == '[' || HasLineBreak(Ident) ||
      HasLineBreak(Section))
    return false;
  std::string line(Ident);
  line += '=';
  line += OneLine(Value);
  std::vector<std::string>* list = nullptr;
  const std::int32_t i = FindKey(Section, Ident, list, true);
  // A new key is appended at the end of its section; a missing section was created at the end of
  // the list.
  if (i < 0) {
    list->push_back(std::move(line));
    Modified_ = true;
  } else if ((*list)[static_cast<std::size_t>(i)] != line) {
    (*list)[static_cast<std::size_t>(i)] = std::move(line);
    Modified_ = true;
  }
  return true;
}

bool TBigIniFile::WriteTime(std::string_view Section, std::string_view Ident, TDateTime Value) {
  return WriteString(Section, Ident, IniTimeToStr(Value));
}

const std::string& TBigIniFile::SectionNameAt(std::int32_t Index) const {
  // at() throws std::out_of_range for a bad index; indices count duplicate sections too, unlike
  // IndexOf.
  return Sections.Items.at(static_cast<std::size_t>(Index)).Name;
}

const std::vector<std::string>& TBigIniFile::SectionLinesAt(std::int32_t Index) const {
  return Sections.Items.at(static_cast<std::size_t>(Index)).Lines;
}

bool TBigIniFile::IsDuplicateAt(std::int32_t Index) const {
  return Sections.Items.at(static_cast<std::size_t>(Index)).Duplicate;
}

std::string TBigIniFile::ReadStringAt(std::int32_t Index, std::string_view Ident,
                                      const std::string& Default) const {
  // Unlike the other At methods, a bad index gives Default rather than an exception.
  if (Index < 0 || Index >= Sections.Count()) return Default;
  const auto& lines = Sections.Items[static_cast<std::size_t>(Index)].Lines;
  const std::int32_t j = KeyLine(lines, Ident);
  if (j < 0) return Default;
  const std::string& line = lines[static_cast<std::size_t>(j)];
  return line.substr(line.find('=') + 1);
}

}  // namespace tav
