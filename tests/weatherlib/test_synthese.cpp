// Whole-year synthesis over several climates, called as the program's bridge calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "KlimaTestOrte.h"

namespace tav::klimgen::test {
namespace {

class SyntheseOrt : public ::testing::TestWithParam<std::string> {
 protected:
  const std::vector<Jahr>& serie() const { return Serie(GetParam()); }
  TKlimOrt ort() const { return KlimOrt(Ort(GetParam())); }
};

TEST_P(SyntheseOrt, BridgeSequenceSynthesisesThreeYears) {
  const auto& s = serie();
  ASSERT_EQ(s.size(), 3u);
  for (const Jahr& j : s) EXPECT_EQ(j.code, kOk);
}

// The unperturbed first year follows its monthly targets closely: the daily draw matches
// each month's mean clearness within 1 %, the hours match every day within 2-3 % (up to
// 20 % on very dark days), and only an excess clipped at the clear-sky ceiling that finds
// no receiving day is lost. Months darker than 20 kWh/m2 are held to an absolute bound.
TEST_P(SyntheseOrt, FirstYearFollowsMonthlyTargets) {
  const Jahr& j = serie().at(0);
  ASSERT_EQ(j.code, kOk);
  double jahr = 0.0, ziel = 0.0;
  for (int m = 1; m <= 12; ++m) {
    const double t = ort().MonatsSumme[m - 1];
    const double g = j.MonatsSumme(KLIM_K_GLOBAL, m);
    EXPECT_NEAR(g, t, t >= 20.0 ? 0.06 * t : 2.0) << "month " << m;
    jahr += g;
    ziel += t;
  }
  EXPECT_NEAR(jahr, ziel, 0.02 * ziel);
}

// Years 2 and 3 are each the best of 15 candidates whose monthly clearness is perturbed
// (by 10-15 % of the month's value); the choice keeps the running annual sum on target,
// single months of the mean may still be off by a quarter.
TEST_P(SyntheseOrt, MeanOfThreeYearsKeepsAnnualTarget) {
  const auto& s = serie();
  ASSERT_EQ(s.size(), 3u);
  double jahr = 0.0, ziel = 0.0;
  for (int m = 1; m <= 12; ++m) {
    double mittel = 0.0;
    for (const Jahr& j : s) mittel += j.MonatsSumme(KLIM_K_GLOBAL, m) / 3.0;
    const double t = ort().MonatsSumme[m - 1];
    EXPECT_NEAR(mittel, t, std::max(0.35 * t, 2.0)) << "month " << m;
    jahr += mittel;
    ziel += t;
  }
  EXPECT_NEAR(jahr, ziel, 0.03 * ziel);
}

TEST_P(SyntheseOrt, HourlyChannelsAreConsistent) {
  for (const Jahr& j : serie()) {
    ASSERT_EQ(j.code, kOk);
    for (float v : j.stunden) ASSERT_TRUE(std::isfinite(v));
    for (int h = 0; h < KLIM_STUNDEN; ++h) {
      const int tag = h / 24 + 1;
      const double el = j.K(KLIM_K_HOEHE, h), g = j.K(KLIM_K_GLOBAL, h);
      const double b = j.K(KLIM_K_DIREKT, h), d = j.K(KLIM_K_DIFFUS, h), dni = j.K(KLIM_K_DNI, h);
      SCOPED_TRACE(testing::Message() << "hour " << h);
      if (el <= 0.5) {
        // Night (or the sun too low for a clear sky): nothing but the extraterrestrial part.
        for (int c : {3, 4, 5, 6, 7, 9, 10, 11}) ASSERT_EQ(j.K(c, h), 0.0f) << "channel " << c;
        continue;
      }
      ASSERT_GE(g, 0.0);
      ASSERT_LE(g, j.K(KLIM_K_EXTRA, h) * 1.0001 + 1e-3);
      ASSERT_NEAR(b + d, g, 1e-4 * g + 1e-3);
      ASSERT_GE(d, 0.0);
      ASSERT_LE(d, g * 1.0001 + 1e-4);
      ASSERT_GE(b, -1e-4);
      ASSERT_NEAR(dni * std::sin(el * kPi / 180.0), b, 1e-3 * b + 1e-2);
      ASSERT_LE(dni, I0(tag));
      ASSERT_LE(j.K(KLIM_K_KT, h), j.K(KLIM_K_KTMAX, h) + 1e-6);
      ASSERT_GE(j.K(KLIM_K_KT, h), 0.0f);
    }
  }
}

// Each day's hours add up to the day's global of the daily series (on days with a real
// amount of sunshine the tolerance schedule ends at 3-8 %).
TEST_P(SyntheseOrt, HoursAddUpToTheirDay) {
  for (const Jahr& j : serie()) {
    for (int d = 1; d <= KLIM_TAGE; ++d) {
      double summe = 0.0;
      for (int k = 0; k < 24; ++k) summe += j.K(KLIM_K_GLOBAL, (d - 1) * 24 + k);
      const double tag = j.T(KLIM_T_GLOBAL, d);
      if (tag >= 2.0) {
        EXPECT_NEAR(summe / 1000.0, tag, 0.08 * tag) << "day " << d;
      }
    }
  }
}

// The monthly shift makes every month's mean exact; the boundary smoothing then moves at
// most 6.25 |jump| K h across each boundary, a few hundredths of a kelvin in the mean.
TEST_P(SyntheseOrt, TemperatureMeansMatchTargetsAndBoundariesAreSmooth) {
  for (const Jahr& j : serie()) {
    for (int m = 1; m <= 12; ++m) EXPECT_NEAR(j.MonatsMittel(KLIM_K_TEMP, m), ort().MonatsTemp[m - 1], 0.1) << m;
    for (int m = 1; m <= 11; ++m) {
      const int p = (kMonatsAnfang[m] - 1) * 24 - 1;
      EXPECT_LE(std::fabs(j.K(KLIM_K_TEMP, p) - j.K(KLIM_K_TEMP, p + 1)), 0.5 + 1e-3) << "boundary " << m;
    }
  }
}

// In the sunniest month the afternoon is warmer than the early morning.
TEST_P(SyntheseOrt, AfternoonWarmerThanMorningInSunniestMonth) {
  int sonnig = 1;
  for (int m = 2; m <= 12; ++m)
    if (ort().MonatsSumme[m - 1] > ort().MonatsSumme[sonnig - 1]) sonnig = m;
  for (const Jahr& j : serie()) {
    double frueh = 0.0, nachmittag = 0.0;
    for (int d = kMonatsAnfang[sonnig - 1]; d < kMonatsAnfang[sonnig]; ++d) {
      frueh += j.K(KLIM_K_TEMP, (d - 1) * 24 + 4);
      nachmittag += j.K(KLIM_K_TEMP, (d - 1) * 24 + 14);
    }
    EXPECT_GT((nachmittag - frueh) / kMonatsTage[sonnig - 1], 2.0);
  }
}

TEST_P(SyntheseOrt, SameSeedGivesIdenticalYearsOtherSeedDiffers) {
  const std::vector<Jahr> again = BridgeSerie(ort(), 20240611u);
  const std::vector<Jahr> other = BridgeSerie(ort(), 99u);
  ASSERT_EQ(again.size(), serie().size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(0, std::memcmp(again[i].stunden.data(), serie()[i].stunden.data(), again[i].stunden.size() * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(again[i].tage.data(), serie()[i].tage.data(), again[i].tage.size() * sizeof(float)));
  }
  ASSERT_FALSE(other.empty());
  EXPECT_NE(0, std::memcmp(other[0].stunden.data() + KLIM_K_GLOBAL * KLIM_STUNDEN,
                           serie()[0].stunden.data() + KLIM_K_GLOBAL * KLIM_STUNDEN, KLIM_STUNDEN * sizeof(float)));
}

// Fingerprint (64-bit FNV-1a) of a series: every year's result code and its hourly, daily and
// monthly blocks, byte for byte.
uint64_t Fingerabdruck(const std::vector<Jahr>& serie) {
  uint64_t h = 14695981039346656037ull;
  auto nimm = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (const Jahr& j : serie) {
    nimm(&j.code, 1);
    nimm(j.stunden.data(), j.stunden.size() * sizeof(float));
    nimm(j.tage.data(), j.tage.size() * sizeof(float));
    nimm(j.monate.data(), j.monate.size() * sizeof(float));
  }
  return h;
}

// The weather a seed gives is part of what a stored project reproduces: the hourly generator's
// bound on its draws must not move a single draw. The fingerprints are those of the three
// years as the generator gave them when every draw was still counted against the bound.
TEST(Synthese, EachSeedGivesTheWeatherItAlwaysGave) {
  struct Fall {
    const char* ort;
    uint32_t seed;
    uint64_t fingerabdruck;
  };
  const Fall faelle[] = {
      {"Freiburg", 1u, 0x1d999a8c2fccd061ull},         {"Freiburg", 20240611u, 0xe8b755a5549bd231ull},
      {"Tromsoe", 4711u, 0x543852fe6de5c898ull},         {"Singapur", 99u, 0x9329211430df848cull},
      {"Melbourne", 123456789u, 0x85b0abf9d0f84ec9ull},
  };
  for (const Fall& f : faelle) {
    const std::vector<Jahr> serie = BridgeSerie(KlimOrt(Ort(f.ort)), f.seed);
    EXPECT_EQ(Fingerabdruck(serie), f.fingerabdruck) << f.ort << ", seed " << f.seed << ": 0x" << std::hex
                                                     << Fingerabdruck(serie);
  }
}

INSTANTIATE_TEST_SUITE_P(Klimate, SyntheseOrt,
                         ::testing::Values("Freiburg", "Hitzacker", "Athen", "Bergen", "Melbourne", "Singapur",
                                           "Tromsoe"));

// The bridge hands over the monthly sums of the years before: for mode 2 those of year 1,
// for mode 3 those of years 1 and 2 added.
TEST(Synthese, VorjahreAccumulateTheYearsBefore) {
  const auto& s = Serie("Freiburg");
  ASSERT_EQ(s.size(), 3u);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(s[0].vorjahre[m - 1], 0.0f);
    EXPECT_NEAR(s[1].vorjahre[m - 1], s[0].MonatsSumme(KLIM_K_GLOBAL, m), 0.03 * s[0].MonatsSumme(KLIM_K_GLOBAL, m) + 0.5);
    EXPECT_NEAR(s[2].vorjahre[m - 1] - s[1].vorjahre[m - 1], s[1].MonatsSumme(KLIM_K_GLOBAL, m),
                0.03 * s[1].MonatsSumme(KLIM_K_GLOBAL, m) + 0.5);
  }
}

// A southern site keeps its seasons where its data have them, under its own sun.
TEST(Synthese, SouthernHemisphereHasTrueSunAndItsOwnSeasons) {
  const Jahr& j = Serie("Melbourne").at(0);
  ASSERT_EQ(j.code, kOk);
  auto mittagsHoehe = [&](int tag) {
    float best = 0.0f;
    int beste = 0;
    for (int h = (tag - 1) * 24; h < tag * 24; ++h) {
      if (j.K(KLIM_K_HOEHE, h) > best) {
        best = j.K(KLIM_K_HOEHE, h);
        beste = h;
      }
    }
    return std::pair<float, int>(best, beste);
  };
  const auto [januar, hJan] = mittagsHoehe(15);
  const auto [juli, hJul] = mittagsHoehe(196);
  // Noon elevation 90 - |latitude - declination|: about 73 in January, 30 in July.
  EXPECT_NEAR(januar, 90.0 - (37.8 - 21.2), 3.0);
  EXPECT_NEAR(juli, 90.0 - (37.8 + 21.3), 3.0);
  // The sun culminates in the north.
  EXPECT_GT(std::fabs(j.K(KLIM_K_AZIMUT, hJul)), 150.0f);
  EXPECT_GT(j.MonatsSumme(KLIM_K_GLOBAL, 1), 3.0 * j.MonatsSumme(KLIM_K_GLOBAL, 6));
  EXPECT_GT(j.MonatsMittel(KLIM_K_TEMP, 1), j.MonatsMittel(KLIM_K_TEMP, 7) + 8.0);
}

// North of the polar circle: polar night gives a dark month, midsummer a sun that never sets.
TEST(Synthese, PolarSiteHasDarkWinterAndMidnightSun) {
  const Jahr& j = Serie("Tromsoe").at(0);
  ASSERT_EQ(j.code, kOk);
  EXPECT_EQ(j.M(KLIM_M_EXTRA, 12), 0.0f);
  EXPECT_EQ(j.MonatsSumme(KLIM_K_GLOBAL, 12), 0.0);
  for (int k = 0; k < 24; ++k) EXPECT_GT(j.K(KLIM_K_HOEHE, (172 - 1) * 24 + k), 0.0f) << k;
  for (float v : j.tage) ASSERT_TRUE(std::isfinite(v));
}

// From the equator to the poles, with monthly data consistent with the sun (clearness
// 0.45, dark months dark): the three years come out everywhere up to 80 degrees, in polar
// night and polar day alike. At the pole itself the sun circles low all day, where the
// hourly model's mean curve cannot carry a day's clearness; it ends with a code, quickly.
TEST(Synthese, AnyLatitudeEndsWithoutNaN) {
  for (float breite : {-90.0f, -66.6f, -45.0f, 0.0f, 23.44f, 45.0f, 66.0f, 66.5f, 68.0f, 70.0f, 75.0f, 80.0f, 90.0f}) {
    TKlimOrt ort = KlimOrt(Ort("Tromsoe"));
    ort.Breite = breite;
    {
      Bloecke b;
      Sun_Position_DIN(*b.stunden, ort.Breite, ort.Laenge, ort.Zeitzone);
      E_ex_hour_day_month(*b.stunden, *b.tage, *b.monate);
      for (int m = 1; m <= 12; ++m) ort.MonatsSumme[m - 1] = 0.45f * M(*b.monate, KLIM_M_EXTRA, m);
    }
    const std::vector<Jahr> s = BridgeSerie(ort, 17u);
    for (const Jahr& j : s) {
      for (float v : j.stunden) ASSERT_TRUE(std::isfinite(v)) << breite;
    }
    if (std::fabs(breite) <= 80.0f) {
      ASSERT_EQ(s.size(), 3u) << breite;
      EXPECT_EQ(s.back().code, kOk) << breite;
    } else {
      EXPECT_TRUE(s.back().code == kOk || s.back().code == kKhTag) << breite << " " << int(s.back().code);
    }
  }
}

}  // namespace
}  // namespace tav::klimgen::test
