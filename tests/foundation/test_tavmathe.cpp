/*
 * Checks the TavMathe helpers (calendar, clock times, signs and rounding, powers, degree
 * trigonometry, string distance, moon phases) against fixed known values and against plain
 * counting over whole ranges. The calendar tests tie everything to the Julian day number:
 * DateToJulianDay and JulianDayToDate convert both ways, JahresBeginn gives the number before a
 * year's first day, and day serials from EncodeDate are the day number minus DateSerialJulianDay0.
 * Tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/TavMathe.h"

namespace tav {
namespace {

// ---------------------------------------------------------------------------------------
// Calendar

TEST(Kalender, FixedDayNumbers) {
  // Each fixed date is checked both ways: date to day number and day number back to day, month and
  // year.
  const struct { int d, m, y, jd; } cases[] = {
      {1, 1, 2000, 2451545},    // J2000
      {1, 1, 1996, 2450084},    // fixed points of the calendar
      {30, 12, 1996, 2450448},  // a leap year's 365th day
      {30, 12, 1899, 2415019},  // day serial 0
      {15, 10, 1582, 2299161},  // first Gregorian day
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateToJulianDay(c.d, c.m, c.y), c.jd) << c.d << "." << c.m << "." << c.y;
    const TKalenderDatum k = JulianDayToDate(c.jd);
    EXPECT_EQ(k.Tag, c.d);
    EXPECT_EQ(k.Monat, c.m);
    EXPECT_EQ(k.Jahr, c.y);
  }
}

// Every day from 1900 to 2100: day numbers are consecutive, convert back to the same date,
// and the derived leap flag, day of the year and day serial agree with plain counting.
TEST(Kalender, RoundTripEveryDay1900To2100) {
  // Starts at 1.1.1900 and rises by one per day, so the first gap or repeat in the day numbers
  // stops the test on that date.
  std::int32_t expected = DateToJulianDay(1, 1, 1900);
  for (int y = 1900; y <= 2100; ++y) {
    // The leap rule is computed here independently: 1900 is no leap year (divisible by 100), 2000
    // is (divisible by 400).
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int dayOfYear = 0;
    for (int m = 1; m <= 12; ++m) {
      const int days = DaysInMonth(y, m);
      for (int d = 1; d <= days; ++d) {
        ++dayOfYear;
        const TKalenderDatum k = DateToJulianDayEx(d, m, y);
        ASSERT_EQ(k.JulianDay, expected) << d << "." << m << "." << y;
        ASSERT_EQ(k.Schaltjahr, leap);
        ASSERT_EQ(k.TagDesJahres, dayOfYear) << d << "." << m << "." << y;
        ASSERT_EQ(k.TagDesJahres, MonthDayToDayOfYear(m, d, leap ? 1 : 0));
        // JahresBeginn[y] is the number of the day before 1 January, so 1 January is
        // JahresBeginn[y] + 1 and each later day adds its day of the year.
        ASSERT_EQ(k.JulianDay, JahresBeginn[y] + dayOfYear);

        const TKalenderDatum back = JulianDayToDate(expected);
        ASSERT_EQ(back.Tag, d);
        ASSERT_EQ(back.Monat, m);
        ASSERT_EQ(back.Jahr, y);
        ASSERT_EQ(back.TagDesJahres, dayOfYear);

        const TDateTime serial = EncodeDate(y, m, d);
        // Serial 0 is 30.12.1899, day number 2415019, so a serial equals the day number minus that
        // offset.
        ASSERT_EQ(serial, expected - DateSerialJulianDay0);
        std::int32_t yy = 0, mm = 0, dd = 0;
        // 0.75 is 18:00; the whole part alone decides the date.
        DecodeDate(serial + 0.75, yy, mm, dd);  // the time of day does not move the date
        ASSERT_EQ(dd, d);
        ASSERT_EQ(mm, m);
        ASSERT_EQ(yy, y);
        ++expected;
      }
    }
    ASSERT_EQ(dayOfYear, leap ? 366 : 365);
  }
}

TEST(Kalender, LeapRuleAndMonthLengths) {
  const struct { int y; bool leap; } cases[] = {
      {1900, false}, {2000, true}, {2004, true}, {2023, false}, {2100, false}, {2400, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsLeapYear(c.y), c.leap) << c.y;
    EXPECT_EQ(DaysInMonth(c.y, 2), c.leap ? 29 : 28) << c.y;
  }
  int sum = 0;
  // TageProMonat is indexed 1 to 12 with a common year's lengths; a sum of 365 shows February
  // holds 28 there.
  for (int m = 1; m <= 12; ++m) sum += TageProMonat[static_cast<std::size_t>(m)];
  EXPECT_EQ(sum, 365);
  // Months outside 1 to 12 give 0 days instead of throwing.
  EXPECT_EQ(DaysInMonth(2000, 0), 0);
  EXPECT_EQ(DaysInMonth(2000, 13), 0);
}

TEST(Kalender, JahresBeginnEndpoints) {
  EXPECT_EQ(JahresBeginn[TJahresBeginn::Erstes], DateToJulianDay(31, 12, 1989));
  EXPECT_EQ(JahresBeginn[1990] + 1, DateToJulianDay(1, 1, 1990));
  EXPECT_EQ(JahresBeginn[TJahresBeginn::Letztes], DateToJulianDay(31, 12, 2049));
  // 2450084 is 1.1.1996, the same fixed point as in FixedDayNumbers.
  EXPECT_EQ(JahresBeginn[1996] + 1, 2450084);
}

TEST(Kalender, DayOfYearToMonthDayIn365DayYear) {
  for (int doy = 1; doy <= 365; ++doy) {
    std::int32_t m = 0, d = 0;
    DayOfYearToMonthDay(doy, m, d);
    ASSERT_EQ(MonthDayToDayOfYear(m, d, 0), doy);
  }
  std::int32_t m = 0, d = 0;
  // Day 366 only exists in a leap year, yet without a leap flag it still maps to 31 December.
  DayOfYearToMonthDay(366, m, d);  // 31 December of a leap year
  EXPECT_EQ(m, 12);
  EXPECT_EQ(d, 31);
  // Counted as a common year: 31 + 28 + 1 = 60, so day 60 is 1 March.
  DayOfYearToMonthDay(60, m, d);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 1);
  EXPECT_THROW(DayOfYearToMonthDay(0, m, d), EMathError);
  EXPECT_THROW(DayOfYearToMonthDay(367, m, d), EMathError);
}

TEST(Kalender, DaySerialsAndTimes) {
  // Serial 0 is 30.12.1899, so 1.1.1900 is serial 2 and 1.1.2000 is 36526, matching J2000 day
  // 2451545.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_EQ(JulianDayToDateTime(2451545), 36526.0);
  // The fraction .99 is dropped; the day number follows the whole day.
  EXPECT_EQ(DateTimeToJulianDay(36526.99), 2451545);
  TDateTime t = 0;
  // 29 February fails in 2023 (no leap year) and passes in 2024; EncodeDate throws EConvertError
  // where TryEncodeDate returns false.
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, t));
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29, t));
  EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2023, 4, 31), EConvertError);

  const struct { int h, m, s; } times[] = {{0, 0, 0}, {7, 30, 0}, {12, 0, 0}, {23, 59, 59}, {13, 7, 42}};
  for (const auto& c : times) {
    std::int32_t h = -1, m = -1, s = -1;
    // Each time is added to a date's serial, so DecodeTime must read only the fraction.
    DecodeTime(EncodeDate(2024, 6, 21) + EncodeTime(c.h, c.m, c.s), h, m, s);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(s, c.s);
  }
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0), 0.5);
  EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(1, 60, 0), EConvertError);

  // Today has no fraction of a day; Now must lie within that same day.
  const TDateTime heute = Today();
  EXPECT_EQ(heute, std::floor(heute));
  EXPECT_GE(Now(), heute);
  EXPECT_LT(Now(), heute + 1.0 + 1e-6);
}

// ---------------------------------------------------------------------------------------
// Clock times, signs, rounding

TEST(Uhrzeit, HoursToClock) {
  // Decimal hours become hours plus minutes/100: 7.5 gives 7.30 and 12.25 gives 12.15; 7.33 gives
  // 19.8 minutes, so minutes are not rounded to whole numbers.
  const struct { float in, out; } cases[] = {
      {7.5f, 7.30f}, {7.999f, 8.00f}, {0.0f, 0.0f}, {12.25f, 12.15f}, {23.75f, 23.45f},
      {7.33f, 7.198f},  // 33 hundredths are 19.8 minutes
  };
  for (const auto& c : cases) EXPECT_NEAR(HoursToClock(c.in), c.out, 1e-4) << c.in;
  // Hour - Longitude / 15 of a signed byte and a Single, kept as a Single.
  static_assert(std::is_same_v<decltype(HourMinusLongitude(std::int8_t{12}, 15.0f)), float>);
  // 12 - 15/15 = 11 and 12 - (-7.5)/15 = 12.5.
  EXPECT_EQ(HourMinusLongitude(12, 15.0f), 11.0f);
  EXPECT_EQ(HourMinusLongitude(12, -7.5f), 12.5f);
  // The expected values are exact single-precision results, compared with EXPECT_EQ, so the
  // arithmetic must stay in float.
  EXPECT_EQ(HourMinusLongitude(1, 7.85f), 0.476666659116745f);    // not 0,47666666666...
  EXPECT_EQ(HourMinusLongitude(-5, -71.1f), -0.2600001096725464f);  // not -0,26
}

TEST(Zeichen, SignsAndClamps) {
  // SignOf counts zero, even -0, as positive; SignOf3 gives 0 for zero.
  EXPECT_EQ(SignOf(0.0f), 1);
  EXPECT_EQ(SignOf(-0.0f), 1);
  EXPECT_EQ(SignOf(-2.0f), -1);
  EXPECT_EQ(SignOf3(0.0f), 0);
  EXPECT_EQ(SignOf3(3.0f), 1);
  EXPECT_EQ(SignOf3(-3.0f), -1);
  EXPECT_EQ(IntMax(-3, 2), 2);
  // IntClamp(value, low, high) keeps the value inside the bounds including both ends.
  EXPECT_EQ(IntClamp(-1, 0, 5), 0);
  EXPECT_EQ(IntClamp(5, 0, 5), 5);
  EXPECT_EQ(IntClamp(9, 0, 5), 5);
  EXPECT_EQ(IntClamp(3, 0, 5), 3);
}

TEST(Zeichen, FloatNearlyEqualComparesMagnitudes) {
  // The tolerance follows the magnitude: 100 and 100.5 count as equal, 100 and 102 do not; near
  // zero only tiny differences such as 1e-14 pass.
  const struct { float a, b; bool eq; } cases[] = {
      {100.0f, 100.5f, true},  {100.0f, 102.0f, false}, {-100.0f, -100.5f, true},
      {-10.0f, 100.0f, false},  // a negative A must not make everything equal
      {-10.0f, -10.0f, true},   {0.0f, 0.0f, true},       {0.0f, 1e-14f, true},
      {0.0f, 1e-3f, false},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatNearlyEqual(c.a, c.b), c.eq) << c.a << " " << c.b;
}

TEST(Zeichen, RoundingHalvesToEven) {
  // Exact halves go to the even neighbour (1.5 and 2.5 both give 2, -0.5 gives 0); other values
  // round to nearest.
  const struct { double in, out; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                              {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(RoundToInt(3.5), 4);
  // Values past the int32 range saturate and NaN gives 0; TruncToInt cuts toward zero and
  // saturates too.
  EXPECT_EQ(RoundToInt(1e12), INT32_MAX);
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_EQ(TruncToInt(-1e12), INT32_MIN);
}

TEST(Potenz, RealPowerCases) {
  // Zero to a negative power gives 0 rather than infinity; a negative base works with whole
  // exponents, and -1 to 1e15 gives 1 because the exponent is even.
  const struct { double base, exp, out; } cases[] = {
      {2, -2, 0.25}, {0, 5, 0},    {0, -1, 0},    {5, 0, 1},         {-2, 3, -8},
      {-2, -2, 0.25}, {2, 0.5, std::sqrt(2.0)}, {4, -0.5, 0.5}, {-1, 1e15, 1},
      {10, 3, 1000},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RealPower(c.base, c.exp), c.out) << c.base << "^" << c.exp;
  // A huge whole exponent is no loop of multiplications.
  EXPECT_NEAR(RealPower(1.0000001, 1e9) / std::exp(1e9 * std::log(1.0000001)), 1.0, 1e-9);
  try {
    RealPower(-8, 0.5);
    FAIL() << "negative base with a fractional exponent";
  } catch (const EMathError& e) {
    // The message writes the exponent with a decimal comma.
    EXPECT_EQ(std::string(e.what()), "Fehler bei -8^0,5");
  }
}

// ---------------------------------------------------------------------------------------
// Trigonometry

TEST(Trigonometrie, DegreeFunctionsAndClampedArcSine) {
  EXPECT_NEAR(SinDeg(30), 0.5, 1e-9);
  EXPECT_NEAR(CosDeg(60), 0.5, 1e-9);
  EXPECT_NEAR(TanDeg(45), 1.0, 1e-9);
  // Arguments outside -1 to 1 are clamped, giving ±90 degrees instead of NaN.
  EXPECT_FLOAT_EQ(ArcSinDeg(1.5f), 90.0f);
  EXPECT_FLOAT_EQ(ArcSinDeg(-2.0f), -90.0f);
  EXPECT_FLOAT_EQ(ArcSinRad(1.0f), static_cast<float>(PiHalbe));
  EXPECT_FLOAT_EQ(ArcSinRad(-1.0f), static_cast<float>(-PiHalbe));
  EXPECT_FLOAT_EQ(ArcCosDeg(0.0f), 90.0f);
  EXPECT_FLOAT_EQ(ArcCosDeg(1.0f), 0.0f);
  // arccos 0.5 is π/3, written as (π/2)/1.5.
  EXPECT_NEAR(ArcCosRad(0.5f), PiHalbe / 1.5, 1e-6);
  EXPECT_NEAR(ArcTanDeg(1.0f), 45.0f, 1e-5);
  EXPECT_DOUBLE_EQ(Hypotenuse(3, 4), 5);
  for (int x = -89; x <= 89; ++x) {
    // Round trips through sine and cosine over -89 to 89 degrees; the tolerances allow for the
    // float arguments.
    EXPECT_NEAR(ArcSinDeg(static_cast<float>(SinDeg(x))), x, 2e-3) << x;
    EXPECT_NEAR(ArcCosDeg(static_cast<float>(CosDeg(x + 90))), x + 90, 2e-2) << x;
  }
}

TEST(Trigonometrie, RotationKeepsLength) {
  // Twenty-five angles from -180 to 180 in 15-degree steps; rotating (3, 4) must keep its length
  // 5.
  for (double angle = -180; angle <= 180; angle += 15) {
    const double x = RotateX(angle, 3, 4);
    const double y = RotateY(angle, 3, 4);
    EXPECT_NEAR(Hypotenuse(x, y), 5.0, 1e-8) << angle;
  }
  EXPECT_NEAR(RotateX(90, 2, 7), 2, 1e-9);
  EXPECT_NEAR(RotateY(90, 2, 7), -7, 1e-9);
}

// ---------------------------------------------------------------------------------------
// String distance

TEST(Zeichenketten, StringDistance) {
  // The result is the edit distance in characters times 100 over the length of B, truncated:
  // kitten/sitting needs 3 edits over 7 characters, giving 42, and "abcdef"/"a" gives 500; an
  // empty B with non-empty A gives 100.
  const struct { const char* a; const char* b; int pct; } cases[] = {
      {"abc", "abd", 33},  {"", "", 0},          {"a", "", 100},      {"", "a", 100},
      {"abc", "abc", 0},   {"abcdef", "a", 500},  // A much longer than B
      {"Flachkollektor", "flachkollektor", 7},      // case counts
      {"M\u00FCller", "Muller", 16},                 // one character, not two bytes
      {"\u00C4\u00D6\u00DC", "AOU", 100},
      {"kitten", "sitting", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(StringDistance(c.a, c.b), c.pct) << c.a << " / " << c.b;
}

// ---------------------------------------------------------------------------------------
// Moon phases

// Published phases (UT) with the date to start from a few days before.
TEST(Mond, PhasesLandOnPublishedDates) {
  struct Fall {
    int d, m, y;       // the day asked for
    // The phase index also selects the entry of the returned TMondPhasen.
    int phase;         // 0 new, 1 first quarter, 2 full, 3 last quarter
    int pd, pm, py;    // published date of that phase
  };
  const Fall cases[] = {
      {1, 1, 2000, 0, 6, 1, 2000},    {1, 1, 2000, 1, 14, 1, 2000},
      {1, 1, 2000, 2, 21, 1, 2000},   {1, 1, 2000, 3, 28, 1, 2000},
      {15, 2, 1977, 0, 18, 2, 1977},  {8, 8, 1999, 0, 11, 8, 1999},   // solar eclipse
      {18, 8, 2017, 0, 21, 8, 2017},  {5, 4, 2024, 0, 8, 4, 2024},    // solar eclipses
      {24, 7, 2018, 2, 27, 7, 2018},  {5, 11, 2022, 2, 8, 11, 2022},  // lunar eclipses
      {25, 9, 2015, 2, 28, 9, 2015},  {20, 12, 2010, 2, 21, 12, 2010},
  };
  for (const Fall& c : cases) {
    double angle = -1;
    const TMondPhasen p = CalcMondphasen(c.d, c.m, c.y, angle);
    const TMondPhasenDatum& got = p[static_cast<std::size_t>(c.phase)];
    // A phase may land one day off the published date, because phase times near midnight can fall
    // on either day.
    const int diff = DateToJulianDay(got.Tag, got.Monat, got.Jahr) - DateToJulianDay(c.pd, c.pm, c.py);
    EXPECT_LE(std::abs(diff), 1) << "phase " << c.phase << " from " << c.d << "." << c.m << "."
                                 << c.y << ": " << got.Tag << "." << got.Monat << "." << got.Jahr;
  }
}

TEST(Mond, PhaseDatesFollowTheDayAndCarryTheirFields) {
  // A 37-day step over 1990 to 2039 samples start days at varied points of the lunar cycle.
  for (int jd = DateToJulianDay(1, 1, 1990); jd < DateToJulianDay(1, 1, 2040); jd += 37) {
    const TKalenderDatum k = JulianDayToDate(jd);
    double angle = -1;
    const TMondPhasen p = CalcMondphasen(k.Tag, k.Monat, k.Jahr, angle);
    ASSERT_GE(angle, 0.0);
    ASSERT_LT(angle, 360.0);
    for (std::size_t i = 0; i < 4; ++i) {
      const TKalenderDatum phase = DateToJulianDayEx(p[i].Tag, p[i].Monat, p[i].Jahr);
      ASSERT_TRUE(IsValidDate(p[i].Jahr, p[i].Monat, p[i].Tag));
      // Every phase date lies on or after the asked day and at most 30 days later, so each entry
      // is the next occurrence of that phase.
      ASSERT_GE(phase.JulianDay, jd) << "phase " << i << " before " << k.Tag << "." << k.Monat << "." << k.Jahr;
      ASSERT_LE(phase.JulianDay, jd + 30);
      ASSERT_EQ(p[i].TagDesJahres, phase.TagDesJahres);
      // The weekday is (day number + 1) mod 7 with 0 for Sunday: 6.1.2000 is day 2451550, and
      // 2451551 mod 7 = 4, Thursday.
      ASSERT_EQ(p[i].Wochentag, (phase.JulianDay + 1) % 7);
      ASSERT_LT(p[i].Stunde, 24);
      ASSERT_LT(p[i].Minute, 60);
      // The phase angle on the phase's own day lies near its nominal value.
      double onDay = -1;
      CalcMondphasen(p[i].Tag, p[i].Monat, p[i].Jahr, onDay);
      // std::remainder maps the gap to -180 to 180, so an angle of 359 still counts as near 0;
      // phase i is nominal at 90·i degrees.
      const double delta = std::remainder(onDay - 90.0 * static_cast<double>(i), 360.0);
      ASSERT_LE(std::fabs(delta), 16.0) << "phase " << i << " angle " << onDay;
    }
  }
  // 6.1.2000 was a Thursday, the sixth day of the year.
  double angle = 0;
  const TMondPhasen p = CalcMondphasen(1, 1, 2000, angle);
  EXPECT_EQ(p[0].Wochentag, 4);
  EXPECT_EQ(p[0].TagDesJahres, 6);
}

TEST(Mond, PhaseAngleGrowsAboutTwelveDegreesADay) {
  double previous = 0;
  // Seeded with 31.12.2023 so the first step of 2024 has a predecessor.
  CalcMondphasen(31, 12, 2023, previous);
  for (int day = 1; day <= 366; ++day) {
    // 2024 is a leap year, hence 366 days.
    const TKalenderDatum k = JulianDayToDate(JahresBeginn[2024] + day);
    double angle = 0;
    CalcMondphasen(k.Tag, k.Monat, k.Jahr, angle);
    // remainder bridges the wrap from near 360 back to 0 degrees; each step must fall between 9
    // and 16 degrees.
    const double step = std::remainder(angle - previous, 360.0);
    ASSERT_GT(step, 9.0) << day;
    ASSERT_LT(step, 16.0) << day;
    previous = angle;
  }
}

// Nonsense from a file or a form must give some value, never undefined behaviour (the
// sanitizer build watches these).
TEST(Robustheit, ExtremeInputsStayDefined) {
  double angle = -1;
  // An impossible date such as 31 February yields zeroed phase dates and angle 0.
  const TMondPhasen none = CalcMondphasen(31, 2, 2024, angle);
  EXPECT_EQ(none[0].Jahr, 0);
  EXPECT_EQ(angle, 0.0);
  CalcMondphasen(1, 1, INT32_MAX, angle);
  CalcMondphasen(31, 12, 9999, angle);
  CalcMondphasen(1, 1, 1, angle);
  DateToJulianDayEx(INT32_MAX, INT32_MAX, INT32_MAX);
  DateToJulianDayEx(INT32_MIN, INT32_MIN, INT32_MIN);
  MonthDayToDayOfYear(99, INT32_MAX, 1);
  // Indexing with extreme years must stay defined; the values are not checked.
  JahresBeginn[INT32_MIN];
  JahresBeginn[INT32_MAX];
  JulianDayToDate(INT32_MIN);
  JulianDayToDate(INT32_MAX);
  std::int32_t y = 0, m = 0, d = 0;
  DecodeDate(1e300, y, m, d);
  DecodeDate(std::nan(""), y, m, d);
  DecodeTime(-1e300, y, m, d);
  // NaN hours pass through as NaN.
  EXPECT_TRUE(std::isnan(HoursToClock(std::nanf(""))));
  EXPECT_EQ(IntClamp(INT32_MIN, 0, 1), 0);
  TDateTime t = 0;
  EXPECT_FALSE(TryEncodeDate(INT32_MAX, 1, 1, t));
}

}  // namespace
}  // namespace tav
