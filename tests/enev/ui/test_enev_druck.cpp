// The printed EnEV report: the page frame and the report lines, to a picture and to PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "enev/EnevBericht.h"
#include "enev/ui/EnevDruck.h"
#include "foundation/CodePage.h"
#include "foundation/TextTable.h"
#include "foundation/ui/Drucken.h"
#include "support/TempDir.h"
#include "support/gui/GrabScreen.h"
#include "support/gui/PaintRecorder.h"
#include "tests/enev/ui/EnevDruckFixture.h"

using namespace tav;

namespace {

struct DruckFixture {
  std::unique_ptr<TavState> state = std::make_unique<TavState>();
  enev::EnevStand st = test::EnevDruckStand();
  DruckFixture() {
    state->plant.ProjektName = "Haus A";
    state->plant.Kollektor = "Sonnwerk SW 2";
  }
};

int Dunkel(const QImage& bild, int y0, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(bild.height(), y1); ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (bild.pixelColor(x, y) != Qt::white) ++n;
  return n;
}

}  // namespace

TEST(EnevDruck, PageHasFrameReportAndBalanceInSimulationMode) {
  for (int modus : {enev::kEnevAuswertung, enev::kEnevSimulation}) {
    DruckFixture f;
    f.state->run.EnevSimQTW = 3500;
    f.state->run.EnevSimQTWsol = 1900;
    const QImage bild = SeitenBild(
        [&](QPainter& pa, const QRectF& mm, int) { PrintEnevSeite(pa, mm, *f.state, f.st, modus); }, 1, 100);
    ASSERT_FALSE(bild.isNull());
    QDir().mkpath(TAV_SCREENS_DIR);
    bild.save(QStringLiteral(TAV_SCREENS_DIR "/Print-Enev-%1.png").arg(modus));
    const int zh = bild.height() / 62;
    EXPECT_GT(Dunkel(bild, 9 * zh - zh, 12 * zh), 0);  // the report's first lines
    // Lines 38 on hold the energy balance only after a simulation.
    const int bilanz = Dunkel(bild, 38 * zh - zh, 55 * zh);
    if (modus == enev::kEnevSimulation) EXPECT_GT(bilanz, 0);
    else EXPECT_EQ(bilanz, 0);
  }
}

TEST(EnevDruck, PrintsToPdf) {
  test::TempDir dir;
  DruckFixture f;
  const QString datei = QString::fromStdString((dir.path() / "enev.pdf").string());
  EXPECT_TRUE(PrintEnevBericht(nullptr, *f.state, f.st, enev::kEnevAuswertung, datei));
  QFile pdf(datei);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray inhalt = pdf.readAll();
  EXPECT_TRUE(inhalt.startsWith("%PDF"));
  EXPECT_EQ(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page\r") + inhalt.count("/Type /Page "),
            1) << "page objects";
}

// The sheet prints through the session's texts like every other printout: in an English
// session the footer and the energy balance are English, while the report's own lines stay
// the regulation's German, the same as in a German session.
TEST(EnevDruck, TheBodyIsGermanAndTheFrameAndBalanceFollowTheSession) {
  DruckFixture f;
  TavState& g = *f.state;
  g.settings.DruckDatum = false;  // no clock in the footer
  g.plant.KollektorFlaecheGesamt = 5.7f;
  for (int m = 1; m <= 12; ++m) {
    const auto i = static_cast<std::size_t>(m);
    g.results.SolarertragMonat[i] = 100000.0f + 20000.0f * m;
    g.results.KollEinstrahlungMonat[i] = 400000.0f + 30000.0f * m;
    g.results.NachheizungMonat[i] = 150000.0f;
    g.results.WWBedarfMonat[i] = 250000.0f;
  }
  const auto texte = [&] {
    test::TRecorder r(QSizeF(210, 297), 100);
    {
      QPainter pa(&r);
      PrintEnevSeite(pa, QRectF(0, 0, 210, 297), g, f.st, enev::kEnevSimulation);
    }
    std::vector<std::string> t;
    for (const auto& p : r.Liste())
      if (p.Typ == test::TPrimitiv::Text) t.push_back(p.Inhalt.toStdString());
    return t;
  };
  const auto hat = [](const std::vector<std::string>& t, const char* text) {
    return std::find(t.begin(), t.end(), text) != t.end();
  };
  Texts().LoadDefaults();
  const std::vector<std::string> deutsch = texte();
  ASSERT_TRUE(Texts().LoadTexts(std::filesystem::path(TAV_LANG_DIR) / "english.dat", CodePage::Cp1252));
  const std::vector<std::string> englisch = texte();
  Texts().LoadDefaults();
  const struct {
    const char* deutsch;
    const char* englisch;
  } rahmen[] = {{"Monat", "Month"}, {"Januar:", "January:"}, {"Seite 1", "Page 1"}};
  for (const auto& r : rahmen) {
    EXPECT_TRUE(hat(deutsch, r.deutsch)) << r.deutsch;
    EXPECT_TRUE(hat(englisch, r.englisch)) << r.englisch;
    EXPECT_FALSE(hat(englisch, r.deutsch)) << r.deutsch;
  }
  for (const char* text : {"Projekt:", "Nutzfläche AN:", "q TW,d:", "Ergebnistabelle der Simulationsrechnung:"}) {
    EXPECT_TRUE(hat(deutsch, text)) << text;
    EXPECT_TRUE(hat(englisch, text)) << text;
  }
}

// The project name stands whole beside its label: 2 points above the page's size where it
// fits, else smaller, down to 6 points, before the right margin; only a name too long even
// at 6 points is shortened, from its end. A4 and Letter alike.
TEST(EnevDruck, ALongProjectNameIsSetSmallerNotCut) {
  const std::string lang = "Ein sehr langer Projektname einer Kombianlage mit Schwimmbad und Heizung";
  std::string ueberlang;
  for (int i = 0; i < 5; ++i) ueberlang += lang + " ";
  enum Art { Gross, Kleiner, Gekuerzt };
  const struct {
    std::string name;
    Art art;
  } faelle[] = {{"Haus A", Gross}, {lang, Kleiner}, {ueberlang, Gekuerzt}};
  for (const auto& c : faelle)
    for (const QSizeF mm : {QSizeF(210, 297), QSizeF(215.9, 279.4)}) {
      DruckFixture f;
      f.state->plant.ProjektName = c.name;
      test::TRecorder r(mm, 600);
      int rr = 0, punkt = 0;
      {
        QPainter pa(&r);
        PrintEnevSeite(pa, QRectF(QPointF(0, 0), mm), *f.state, f.st, enev::kEnevAuswertung);
        const PrintState m = SeitenMasseFuer(r, QRectF(QPointF(0, 0), mm));
        rr = m.RandRechts;
        punkt = TSeitenrahmen::Aus(*f.state).Punkt;
      }
      const test::TPrimitiv* name = nullptr;
      for (const auto& p : r.Liste())
        if (p.Typ == test::TPrimitiv::Text && !p.Inhalt.isEmpty() &&
            QString::fromStdString(c.name).startsWith(p.Inhalt.endsWith(QChar(0x2026)) ? p.Inhalt.chopped(1) : p.Inhalt) &&
            p.Inhalt.size() > 3)
          name = &p;
      ASSERT_NE(name, nullptr) << c.name;
      EXPECT_TRUE(name->Schrift.bold());
      // Name and label stand on one baseline, whatever the name's size.
      const test::TPrimitiv* label = nullptr;
      for (const auto& p : r.Liste())
        if (p.Typ == test::TPrimitiv::Text && p.Inhalt == "Projekt:") label = &p;
      ASSERT_NE(label, nullptr);
      const auto grundlinie = [&r](const test::TPrimitiv& p) {
        return p.Box.top() + QFontMetricsF(p.Schrift, &r).ascent();
      };
      EXPECT_NEAR(grundlinie(*name), grundlinie(*label), 0.5) << c.name;
      EXPECT_LE(name->Box.right(), rr + 0.5) << c.name;
      switch (c.art) {
        case Gross:
          EXPECT_EQ(name->Inhalt.toStdString(), c.name);
          EXPECT_EQ(name->Schrift.pointSize(), punkt + 2);
          break;
        case Kleiner:
          EXPECT_EQ(name->Inhalt.toStdString(), c.name);
          EXPECT_LT(name->Schrift.pointSize(), punkt + 2);
          EXPECT_GE(name->Schrift.pointSize(), 6);
          break;
        case Gekuerzt:
          EXPECT_TRUE(name->Inhalt.endsWith(QChar(0x2026))) << name->Inhalt.toStdString();
          EXPECT_EQ(name->Schrift.pointSize(), 6);
          break;
      }
    }
}
