// Random stream, daily and hourly clearness generators, diffuse/direct split.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "KlimaTestOrte.h"

namespace tav::klimgen::test {
namespace {

TEST(Zufall, LinearCongruentialStream) {
  Zufall z(0);
  EXPECT_EQ(z.Uniform(), 1.0 / 4294967296.0);
  EXPECT_EQ(z.Seed(), 1u);
  EXPECT_EQ(z.Uniform(), 134775814.0 / 4294967296.0);
  z.SetSeed(0xFFFFFFFFu);  // wraps modulo 2^32
  z.Uniform();
  EXPECT_EQ(z.Seed(), static_cast<uint32_t>(0xFFFFFFFFull * 134775813ull + 1ull));
}

TEST(Zufall, GaussianHasRequestedDeviation) {
  Zufall z(4711);
  const int n = 200000;
  double s = 0.0, ss = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = z.RandG(2.5f);
    s += x;
    ss += x * x;
  }
  EXPECT_NEAR(s / n, 0.0, 0.02);
  EXPECT_NEAR(std::sqrt(ss / n), 2.5, 0.02);
}

// The normalised daily clearness: a density on [0, U] that integrates to 1 with mean 1 and
// variance sigma2 (midpoint rule), continuous variance at both knees, and an inverse that
// lands inside [0, U] for any probability, the extremes included.
TEST(Verteilung, MomentsAndInverse) {
  EXPECT_NEAR(Verteilung(0.2).sigma2, Verteilung(0.2 + 1e-12).sigma2, 1e-9);
  EXPECT_NEAR(Verteilung(0.67801047120418848164).sigma2, 0.01, 1e-12);
  for (double ktm : {0.1, 0.2, 0.3, 0.45, 0.6, 0.678, 0.8}) {
    const Verteilung v(ktm);
    const int n = 200000;
    double m0 = 0.0, m1 = 0.0, m2 = 0.0;
    for (int i = 0; i < n; ++i) {
      const double x = (i + 0.5) * v.u / n;
      const double w = v.Dichte(x) * v.u / n;
      m0 += w;
      m1 += w * x;
      m2 += w * (x - 1.0) * (x - 1.0);
    }
    EXPECT_NEAR(m0, 1.0, 1e-4) << ktm;
    EXPECT_NEAR(m1, 1.0, 1e-4) << ktm;
    EXPECT_NEAR(m2, v.sigma2, 1e-4) << ktm;
    EXPECT_NEAR(v.F(v.u), 1.0, 1e-12) << ktm;
    for (double p : {0.0, 1e-12, 0.001, 0.1, 0.5, 0.9, 0.999, 1.0 - 1e-12, 1.0}) {
      for (double x0 : {1.4, 1.2, 1.15, 0.01, 5.0}) {
        const double x = v.Invers(p, x0);
        ASSERT_GE(x, 0.0) << ktm << " " << p;
        ASSERT_LE(x, v.u) << ktm << " " << p;
        // |g| < 0.001 with g = (F - p) / b bounds |F - p| by 0.001 b <= 0.001.
        EXPECT_NEAR(v.F(x), p, 0.001) << ktm << " " << p << " from " << x0;
      }
    }
  }
}

// The bounds by which the daily generator rejects a month's draw without solving: whatever
// start the solver is given, its result lies within them, for probabilities over the whole
// range and its ends; away from the ends they are a grid step or two wide.
TEST(Verteilung, InverseStaysWithinItsBounds) {
  for (double ktm : {0.1, 0.2, 0.35, 0.5, 0.678, 0.8}) {
    const Verteilung v(ktm);
    const InversSchranken grenzen(v);
    Zufall z(99);
    for (int i = 0; i < 3000; ++i) {
      const double p = i < 6 ? std::array{0.0, 1e-15, 1e-4, 1.0 - 1e-4, 1.0 - 1e-15, 1.0}[i] : z.Uniform();
      const double unten = grenzen.Unten(p), oben = grenzen.Oben(p);
      ASSERT_LE(0.0, unten);
      ASSERT_LE(oben, v.u);
      for (double x0 : {1.4, 1.2, 1.15, 0.3}) {
        const double x = v.Invers(p, x0);
        ASSERT_LE(unten, x) << ktm << " " << p << " from " << x0;
        ASSERT_LE(x, oben) << ktm << " " << p << " from " << x0;
      }
      if (p > 0.05 && p < 0.95) {
        EXPECT_LT(oben - unten, 3.0 * v.u / InversSchranken::kPunkte) << ktm << " " << p;
      }
    }
  }
}

// Blocks of a location prepared as mode 1 prepares them (sun, extraterrestrial, check,
// clear sky), with the monthly targets in place.
struct Vorbereitet {
  Bloecke b;
  TKlimOrt ort;
  explicit Vorbereitet(const TestOrt& o) : ort(KlimOrt(o)) {
    for (int m = 1; m <= 12; ++m) M(*b.monate, KLIM_M_ZIEL, m) = ort.MonatsSumme[m - 1];
    Sun_Position_DIN(*b.stunden, ort.Breite, ort.Laenge, ort.Zeitzone);
    E_ex_hour_day_month(*b.stunden, *b.tage, *b.monate);
    Clearness_m_Check(*b.monate, ort.Breite, static_cast<float>(ort.Hoehe));
    const KlimaTabellen& tab = ProgrammKlimaTabellen();
    Clearness_max(tab.TruebungsZonen[TurbidZone(ort.Breite, ort.Laenge)], *b.stunden, *b.tage,
                  static_cast<float>(ort.Hoehe));
  }
};

// Without clipping (ceiling far away) every month is accepted only with the normalised
// clearness averaging 1 within 1 % and at least the prescribed variance; the inverse of the
// bounded distribution never leaves [0, U].
TEST(TagesKlarheit, AcceptedMonthsMeetMeanAndVariance) {
  auto tage = std::make_unique<TKlimTage>();
  for (int d = 1; d <= KLIM_TAGE; ++d) {
    T(*tage, KLIM_T_EXTRA, d) = 5.0f;
    T(*tage, KLIM_T_KLAR, d) = 4.0f;
    T(*tage, KLIM_T_KTMAX, d) = 10.0f;
  }
  for (double ktm : {0.15, 0.2, 0.35, 0.5, 0.65, 0.75}) {
    const double sigma2 = ktm <= 0.2 ? 0.1926 : (ktm <= 0.678 ? 0.269 - 0.382 * ktm : 0.01);
    const double gamma = 0.5 * std::sqrt(8.0 / sigma2 + 9.0) - 2.5;
    const double u = (gamma + 3.0) / (gamma + 1.0);
    TKlimMonate monate{};
    for (int m = 1; m <= 12; ++m) M(monate, KLIM_M_KT, m) = static_cast<float>(ktm);
    for (uint32_t seed : {1u, 2u, 3u}) {
      Zustand z;
      z.Rng.SetSeed(seed);
      kd_Generator(z, 0, monate, *tage, 48.0f, 8.0f);
      for (int m = 1; m <= 12; ++m) {
        double sx = 0.0, sxx = 0.0;
        for (int d = kMonatsAnfang[m - 1]; d < kMonatsAnfang[m]; ++d) {
          const double x = T(*tage, KLIM_T_KT, d) / ktm;
          ASSERT_LE(x, u + 1e-5);
          ASSERT_GE(T(*tage, KLIM_T_KT, d), 0.05f - 1e-7f);
          ASSERT_FLOAT_EQ(T(*tage, KLIM_T_GLOBAL, d), T(*tage, KLIM_T_KT, d) * 5.0f);
          sx += x;
          sxx += (x - 1.0) * (x - 1.0);
        }
        const int n = kMonatsTage[m - 1];
        EXPECT_LT(std::fabs(sx / n - 1.0), 0.01 + 1e-6) << ktm << " month " << m;
        EXPECT_GE(sxx / n, sigma2 * (1.0 - 1e-5)) << ktm << " month " << m;
      }
    }
  }
}

// A real climate: day-to-day persistence, the clear-sky ceiling respected on nearly every
// day (exceptions: the noisy redraw of a clipped day), the monthly sums kept.
TEST(TagesKlarheit, PersistenceCeilingAndMonthlySums) {
  Vorbereitet v(Ort("Freiburg"));
  double r = 0.0;
  int ueber = 0, tage = 0;
  const int jahre = 20;
  for (uint32_t seed = 1; seed <= jahre; ++seed) {
    Zustand z;
    z.Rng.SetSeed(seed);
    kd_Generator(z, 0, *v.b.monate, *v.b.tage, v.ort.Breite, v.ort.Laenge);
    double s = 0.0, s1 = 0.0;
    for (int d = 1; d <= KLIM_TAGE; ++d) {
      const double a = T(*v.b.tage, KLIM_T_KT, d) - M(*v.b.monate, KLIM_M_KT, MonatDesTages(d));
      s += a * a;
      if (d > 1) s1 += a * (T(*v.b.tage, KLIM_T_KT, d - 1) - M(*v.b.monate, KLIM_M_KT, MonatDesTages(d - 1)));
      ueber += T(*v.b.tage, KLIM_T_KT, d) > T(*v.b.tage, KLIM_T_KTMAX, d) * 1.0001f;
      ++tage;
    }
    r += s1 / s / jahre;
    for (int m = 1; m <= 12; ++m) {
      double summe = 0.0;
      for (int d = kMonatsAnfang[m - 1]; d < kMonatsAnfang[m]; ++d) summe += T(*v.b.tage, KLIM_T_GLOBAL, d);
      EXPECT_NEAR(summe, v.ort.MonatsSumme[m - 1], 0.05 * v.ort.MonatsSumme[m - 1]) << seed << " month " << m;
    }
  }
  EXPECT_GT(r, 0.1);
  EXPECT_LT(r, 0.4);
  EXPECT_LT(ueber, tage / 50);
}

// With the generation flag each candidate's monthly clearness is drawn around the target
// with the deviation (-c (KT - 0.725) + 0.045) KT, c = 0.3 here.
TEST(TagesKlarheit, CandidateMonthlyClearnessSpread) {
  Vorbereitet v(Ort("Freiburg"));
  Zustand z;
  z.Rng.SetSeed(77);
  z.Generieren = true;
  double s = 0.0, ss = 0.0;
  int n = 0;
  for (int runde = 0; runde < 4; ++runde) {
    for (int y = 1; y <= KLIM_KANDIDATEN; ++y) {
      kd_Generator(z, y, *v.b.monate, *v.b.tage, v.ort.Breite, v.ort.Laenge);
      for (int m = 1; m <= 12; ++m) {
        const double kt = M(*v.b.monate, KLIM_M_KT, m);
        const double sd = (-0.3 * (kt - 0.725) + 0.045) * kt;
        const double zwert = (MK(*v.b.monate, m, y) - kt) / sd;
        s += zwert;
        ss += zwert * zwert;
        ++n;
      }
    }
  }
  EXPECT_NEAR(s / n, 0.0, 0.15);
  EXPECT_NEAR(std::sqrt(ss / n), 1.0, 0.1);
}

// A day above its clear-sky ceiling is set near clear sky and its excess goes, whole, to
// one other day of the month whose clear-sky ratio is middling (within 2.5 % of a target
// between 0.55 and 0.89). The same seed without the ceiling shows the month as drawn.
TEST(TagesKlarheit, ClippedExcessMovesToOneMiddlingDay) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    auto tage = std::make_unique<TKlimTage>();
    for (int d = 1; d <= KLIM_TAGE; ++d) {
      T(*tage, KLIM_T_EXTRA, d) = 5.0f;
      T(*tage, KLIM_T_KLAR, d) = 4.0f;  // clear-sky ratio 1.25 kt
      T(*tage, KLIM_T_KTMAX, d) = 10.0f;
    }
    T(*tage, KLIM_T_KLAR, 3) = 0.25f;  // a day of thick haze: clear sky at kt 0.05
    TKlimMonate monate{};
    for (int m = 1; m <= 12; ++m) M(monate, KLIM_M_KT, m) = 0.5f;
    auto januar = [&](float decke) {
      T(*tage, KLIM_T_KTMAX, 3) = decke;
      Zustand z;
      z.Rng.SetSeed(seed);
      kd_Generator(z, 0, monate, *tage, 48.0f, 8.0f);
      std::vector<double> kt(32);
      for (int d = 1; d <= 31; ++d) kt[d] = T(*tage, KLIM_T_KT, d);
      return kt;
    };
    const std::vector<double> frei = januar(10.0f);
    const std::vector<double> gedeckelt = januar(0.0525f);
    ASSERT_GT(frei[3], 0.0525);
    EXPECT_NEAR(gedeckelt[3], 0.05, 0.05 * 4 * 0.025);  // (1 + N(0, 0.025)) s1 / s0
    std::vector<int> geaendert;
    double vorher = 0.0, nachher = 0.0;
    for (int d = 1; d <= 31; ++d) {
      vorher += frei[d];
      nachher += gedeckelt[d];
      if (d != 3 && std::fabs(gedeckelt[d] - frei[d]) > 1e-6) geaendert.push_back(d);
    }
    ASSERT_EQ(geaendert.size(), 1u);
    const int k = geaendert[0];
    EXPECT_NEAR(gedeckelt[k] - frei[k], frei[3] - gedeckelt[3], 1e-5);
    EXPECT_NEAR(nachher, vorher, 1e-4);
    const double quote = frei[k] * 5.0 / 4.0;
    EXPECT_GT(quote, 0.975 * 0.55);
    EXPECT_LT(quote, 1.025 * 0.89);
  }
}

// The hourly generator keeps every hour within its bounds and the day on its target; a day
// beyond what its hours can deliver takes the clearest sky, a day without daylight is dark.
TEST(StundenKlarheit, BoundsTargetsAndUnreachableDays) {
  Vorbereitet v(Ort("Freiburg"));
  Zustand z;
  z.Rng.SetSeed(5);
  for (int d = 1; d <= KLIM_TAGE; ++d) {
    const double ceiling = T(*v.b.tage, KLIM_T_KTMAX, d);
    const double kt = d == 100 ? 2.0 * ceiling : std::min(0.15 + 0.5 * (d % 7) / 6.0, 0.9 * ceiling);
    T(*v.b.tage, KLIM_T_KT, d) = static_cast<float>(kt);
  }
  T(*v.b.tage, KLIM_T_KT, 101) = 0.0f;
  kh_Generator(z, *v.b.stunden, *v.b.tage);
  for (int d = 1; d <= KLIM_TAGE; ++d) {
    double summe = 0.0, w = 0.0;
    for (int h = (d - 1) * 24; h < d * 24; ++h) {
      const float kt = K(*v.b.stunden, KLIM_K_KT, h), kmax = K(*v.b.stunden, KLIM_K_KTMAX, h);
      ASSERT_GE(kt, 0.0f);
      ASSERT_LE(kt, kmax);
      if (kmax <= 0.0f || d == 101) {
        ASSERT_EQ(kt, 0.0f);
        ASSERT_EQ(K(*v.b.stunden, KLIM_K_GLOBAL, h), 0.0f);
      }
      if (d == 100) {
        ASSERT_EQ(kt, kmax);
      }
      summe += K(*v.b.stunden, KLIM_K_GLOBAL, h);
      w += T(*v.b.tage, KLIM_T_KT, d) * K(*v.b.stunden, KLIM_K_EXTRA, h);
    }
    if (w >= 2000.0 && d != 100) {
      EXPECT_NEAR(summe / 1000.0, T(*v.b.tage, KLIM_T_KT, d) * T(*v.b.tage, KLIM_T_EXTRA, d), 0.03 * w / 1000.0) << d;
    }
  }
}

// A year whose every day is matched only at the widest tolerance (the kept fuzz input:
// all hours 25.75, all days 0.75) ends after a few days with "kh I", the days before it
// written, instead of drawing for seconds.
TEST(StundenKlarheit, AYearBeyondTheBoundOnDrawsEndsAsNotMatched) {
  auto s = std::make_unique<TKlimStunden>();
  auto t = std::make_unique<TKlimTage>();
  std::fill(std::begin(s->Werte), std::end(s->Werte), 25.75f);
  std::fill(std::begin(t->Werte), std::end(t->Werte), 0.75f);
  Zustand z;
  z.Rng.SetSeed(12345);
  try {
    kh_Generator(z, *s, *t);
    FAIL() << "matched";
  } catch (const EKlimgen& e) {
    EXPECT_EQ(e.code(), kKhTag);
  }
  EXPECT_NE(K(*s, KLIM_K_KT, 12), 25.75f);                  // the first day is written
  EXPECT_EQ(K(*s, KLIM_K_KT, (KLIM_TAGE - 1) * 24), 25.75f);  // the last one is not
  // The cut falls on the bound's last draw: the days written and the stream left for the
  // next call are those of a generator that counts every draw against the bound.
  int geschrieben = 0;
  while (geschrieben < KLIM_TAGE && K(*s, KLIM_K_KT, geschrieben * 24 + 12) != 25.75f) ++geschrieben;
  EXPECT_EQ(geschrieben, 4);
  EXPECT_EQ(z.Rng.Seed(), 2127859421u);
}

// Diffuse fraction: fully diffuse up to kt 0.2, the lowest fraction at the upper clearness
// ku, the two branches meeting at the knee 1.09 ku; south-European zones and low sun use
// the second coefficient set.
TEST(DiffusDirekt, FractionAlongClearness) {
  auto s = std::make_unique<TKlimStunden>();
  const double el = 40.0, i0 = I0(100);
  const double e = std::exp(-0.06 * el);
  const double ku = 0.87 - 0.56 * e, fmin = 0.43 * e + 0.15, kr = 1.09 * ku;
  const double kts[] = {0.1, 0.2, 0.35, ku, kr - 1e-4, kr + 1e-4, 0.95};
  const int n = 7;
  for (int i = 0; i < n; ++i) {
    K(*s, KLIM_K_HOEHE, i) = static_cast<float>(el);
    K(*s, KLIM_K_EXTRA, i) = static_cast<float>(SinG(el) * i0);
    K(*s, KLIM_K_KT, i) = static_cast<float>(kts[i]);
    K(*s, KLIM_K_GLOBAL, i) = static_cast<float>(kts[i] * SinG(el) * i0);
  }
  auto f = [&](int i) { return K(*s, KLIM_K_DIFFUS, i) / K(*s, KLIM_K_GLOBAL, i); };
  Diffus_Direkt_Anteil(8, *s);
  EXPECT_FLOAT_EQ(f(0), 1.0f);
  EXPECT_FLOAT_EQ(f(1), 1.0f);
  EXPECT_EQ(K(*s, KLIM_K_DNI, 0), 0.0f);
  EXPECT_NEAR(f(3), fmin, 1e-4);
  EXPECT_NEAR(f(4), f(5), 1e-3);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(K(*s, KLIM_K_DIFFUS, i) + K(*s, KLIM_K_DIREKT, i), K(*s, KLIM_K_GLOBAL, i), 1e-3);
    EXPECT_NEAR(K(*s, KLIM_K_DNI, i) * SinG(el), K(*s, KLIM_K_DIREKT, i), 1e-3);
    EXPECT_LE(K(*s, KLIM_K_DNI, i), kr * (1.0 - fmin) * i0 + 1e-3);  // beam capped at the knee
  }
  const float direktNord = K(*s, KLIM_K_DIREKT, 2);
  Diffus_Direkt_Anteil(11, *s);
  EXPECT_NE(K(*s, KLIM_K_DIREKT, 2), direktNord);
  // Night hours stay dark.
  EXPECT_EQ(K(*s, KLIM_K_DIFFUS, 100), 0.0f);
}

}  // namespace
}  // namespace tav::klimgen::test
