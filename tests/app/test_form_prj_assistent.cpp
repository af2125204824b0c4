// The project wizard offscreen on temporary folders: page order and the pages each plant kind
// shows, OK continuing the main window's chain, Cancel after a complete sizing with a new
// location putting plant, location and weather back byte for byte, and a picture per page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "app/Befehle.h"
#include "app/FormPrjAssistent.h"
#include "project/ProjektDatei.h"
#include "project/ProjektRecord.h"
#include "project/ProjektSkyMap.h"
#include "catalogues/SolPaket.h"
#include "foundation/CodePage.h"
#include "foundation/Sums.h"
#include "foundation/TextTable.h"
#include "foundation/TavUtil.h"
#include "foundation/ui/HilfeFenster.h"
#include "support/gui/Kuerzel.h"
#include "tests/app/AppFixture.h"
#include "tests/foundation/ui/ModalDriver.h"
#include "simulation/DayDriver.h"
#include "tests/simulation/SimFixture.h"

namespace tav {
namespace {

void SchreibePaketDatei(const TavState& g);

// The program's start-up with the fixture's plant and clear-sky weather at the project's
// location; a location change brings a dimmer sky, as new weather years would.
struct AssistentWelt {
  test::AppFixture app;
  TFormPrjAssistent* f = nullptr;
  int ortWechsel = 0;
  explicit AssistentWelt(bool englisch = false) {
    if (englisch)
      Texts().LoadTexts(std::filesystem::path(TAV_LANG_DIR) / "english.dat", CodePageForLanguage("en"));
    TavState& g = G();
    test::SetzeTrinkwasserAnlage(g);
    test::FuelleKlarhimmelWetter(g.weather);
    for (int m = 1; m <= 12; ++m) g.loc.EinstrahlungMonat[m] = 1.0 + 3.5 * std::sin(3.14159 * (m - 0.5) / 12.0);
    g.run.SolarklimadatenOK = true;
    g.settings.SimJahre = 3;
    g.plant.OrtNr = 1;
    g.plant.KollektorNr = 1;
    g.plant.HeizTnorm = -14.0f;
    g.plant.Heizwaermebedarf = 9e6f;
    f = FormPrjAssistent(app.window.get());
    f->Hooks.OrtWaehlen = [this](TavState& s, int ort, StatusSink& status) {
      ++ortWechsel;
      status.Progress("50%");
      s.plant.OrtNr = ort;
      test::WetterParameter dunkel;
      dunkel.truebung = 0.7;
      dunkel.tempMittel = 6.0;
      test::FuelleKlarhimmelWetter(s.weather, dunkel);
      s.run.SolarklimadatenOK = true;
      return true;
    };
    f->resize(1000, 620);
  }
  int Seite() const { return f->PageControl1->currentIndex(); }
  void Zeige() {
    f->FormShow();
    f->show();
    QApplication::processEvents();
  }
  // Shown and on to the demand page, the combi box ticked or not.
  void ZurBedarfsSeite(bool kombi) {
    Zeige();
    f->BitBtnForward->click();
    f->BitBtnForward->click();
    f->CheckBoxSolarKombi->setChecked(kombi);
  }
  // Shown with a package list, and on to its page for a hot-water plant.
  void ZurPaketSeite() {
    SchreibePaketDatei(G());
    InitSolPakete(G().cat, PaketDateiPfad(G()));
    ZurBedarfsSeite(false);
    f->BitBtnPakete->click();
  }
  // Shown, on to the demand page, and the hot-water design sized; with Kombi for a plant that
  // also heats (9000 kWh a year).
  void ZurTWWAuslegung(bool kombi = false) {
    Zeige();
    f->BitBtnForward->click();
    f->BitBtnForward->click();
    f->CheckBoxSolarKombi->setChecked(kombi);
    if (kombi) f->EditQheiz->setText("9000");
    f->BitBtnForward->click();
  }
};

// A key pressed and released on the focused widget, as the keyboard sends it.
void Taste(int taste, Qt::KeyboardModifiers mit = Qt::NoModifier, const QString& text = {}) {
  QWidget* fokus = QApplication::focusWidget();
  ASSERT_TRUE(fokus);
  QKeyEvent druck(QEvent::KeyPress, taste, mit, text);
  QApplication::sendEvent(fokus, &druck);
  QKeyEvent los(QEvent::KeyRelease, taste, mit, text);
  QApplication::sendEvent(fokus, &los);
}
// The user enters the field (the focus as a click gives it) and types the text over its own.
void TippeIns(QLineEdit* feld, const QString& text) {
  feld->setFocus(Qt::MouseFocusReason);
  Taste(Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : text) Taste(c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// Each entry, typed and left with Enter, gives one message and the field the limit it broke
// (a text that is no number: the value in force); the focus stays in the field.
struct Grenzfall {
  QLineEdit* feld;
  const char* eingabe;
  const char* danach;
};
void PruefeGrenzen(AssistentWelt& w, const std::vector<Grenzfall>& faelle) {
  for (const Grenzfall& c : faelle) {
    SCOPED_TRACE(c.feld->objectName().toStdString() + " " + c.eingabe);
    w.app.msgs->shown.clear();
    TippeIns(c.feld, QString::fromUtf8(c.eingabe));
    EXPECT_EQ(c.feld->text(), QString::fromUtf8(c.eingabe));
    Taste(Qt::Key_Return);
    EXPECT_EQ(c.feld->text(), c.danach);
    EXPECT_EQ(w.app.msgs->shown.size(), 1u) << w.app.msgs->All();
    EXPECT_TRUE(c.feld->hasFocus());
  }
}

TEST(FormPrjAssistent, PagesInOrderAndEachPlantKindsPages) {
  ASSERT_GE(G().cat.OrtAnzahl, 0);
  AssistentWelt w;
  ASSERT_GE(G().cat.KollektorAnzahl, 1);
  ASSERT_GE(G().cat.OrtAnzahl, 2);
  TFormPrjAssistent& f = *w.f;
  w.Zeige();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sStart);
  EXPECT_EQ(G().settings.SimJahre, 1);
  EXPECT_FALSE(f.BitBtnBackward->isEnabled());
  EXPECT_FALSE(f.ButtonOK->isVisible());
  test::Grab(&f, "FormPrjAssistent-Start");

  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sKollektor);
  EXPECT_EQ(f.Schritt, 2);
  EXPECT_EQ(w.ortWechsel, 0);  // the same location: no new weather
  const QLabel* bild = f.findChild<QLabel*>("ImageKollSpezial");
  ASSERT_TRUE(bild);
  EXPECT_FALSE(bild->pixmap().isNull());  // the selected collector's picture
  test::Grab(&f, "FormPrjAssistent-Kollektortyp");
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  f.CheckBoxSolarKombi->setChecked(false);
  f.EditTWW_Liter->setText("45");
  f.EditT_WW->setText("55");
  EXPECT_EQ(f.EditTWWkWh->text(), "2,36");
  EXPECT_EQ(f.EditTWWkWhJahr->text(), "860");
  EXPECT_FALSE(f.EditQheiz->isVisible());
  f.EditTWW_Liter->setText("200");
  // The units beside the fields read as one column: none starts with a blank.
  for (const char* n : {"LabelTWWEinheit", "LabelT_WWEinheit", "LabelTWWkWhEinheit", "LabelTWWkWhJahrEinheit"}) {
    const QLabel* einheit = f.findChild<QLabel*>(n);
    ASSERT_TRUE(einheit) << n;
    EXPECT_FALSE(einheit->text().isEmpty()) << n;
    EXPECT_EQ(einheit->text(), einheit->text().trimmed()) << n;
  }
  test::Grab(&f, "FormPrjAssistent-Waermebedarf");

  // Hot water only: the design page is the last one and OK takes it.
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_EQ(f.Schritt, 4);
  EXPECT_TRUE(f.ButtonOK->isVisible());
  EXPECT_FALSE(f.BitBtnForward->isEnabled());
  EXPECT_GT(f.Dim().Ring[0][0], 0.0f);
  EXPECT_FALSE(f.LabelDeckrateWert->text().startsWith("0,0"));
  EXPECT_EQ(G().run.RechenModus, 3);
  test::Grab(&f, "FormPrjAssistent-DimTWW");

  // Back empties the design; with the combi box the heating page follows.
  f.BitBtnBackward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  EXPECT_FALSE(f.ButtonOK->isVisible());
  EXPECT_EQ(f.Dim().Ring[0][0], 0.0f);
  f.CheckBoxSolarKombi->setChecked(true);
  f.EditQheiz->setText("9000");
  EXPECT_TRUE(f.EditQheiz->isVisible());
  // The short area-factor field ends where the other fields end, its arrows right beside it.
  for (const QWidget* feld : {static_cast<QWidget*>(f.EditQheiz), static_cast<QWidget*>(f.EditQsumme),
                              static_cast<QWidget*>(f.EditThzgrz), static_cast<QWidget*>(f.EditTWW_Liter)})
    EXPECT_EQ(f.EditKAfaktor->geometry().right(), feld->geometry().right()) << feld->objectName().toStdString();
  EXPECT_LE(f.SpeedButtonupf->mapTo(&f, QPoint(0, 0)).x() - f.EditKAfaktor->mapTo(&f, QPoint(f.EditKAfaktor->width(), 0)).x(), 20);
  test::Grab(&f, "FormPrjAssistent-Waermebedarf-Kombi");
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_FALSE(f.ButtonOK->isVisible());
  EXPECT_TRUE(f.BitBtnForward->isEnabled());
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  EXPECT_EQ(f.Schritt, 5);
  EXPECT_TRUE(f.ButtonOK->isVisible());
  EXPECT_EQ(G().plant.AnlagenTypNr, 6);
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();  // every run could start
  EXPECT_LE(G().plant.KollektorFlaeche, f.Dim().ZielFlaeche * G().plant.KAfaktor / 10.0f + 1e-3f);
  test::Grab(&f, "FormPrjAssistent-DimSolHeiz");
  // From the heating page back goes straight to the demand page.
  f.BitBtnBackward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  f.BitBtnForward->click();
  f.BitBtnForward->click();

  // OK keeps the plant, continues the chain, restores the years and the design temperature
  // with a nominal power that matches it.
  f.ButtonOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(G().run.WeiterModus);
  EXPECT_TRUE(G().run.ProjektGeaendert);
  EXPECT_EQ(G().settings.SimJahre, 3);
  EXPECT_EQ(G().plant.AnlagenTypNr, 6);
  EXPECT_FLOAT_EQ(G().plant.HeizTnorm, -14.0f);
  TavState kontrolle = G();
  EXPECT_NEAR(HeizleistungFuer(kontrolle, -14.0f), G().plant.HeizQnorm, 1.0f);
}

TEST(FormPrjAssistent, CancelAfterASizingWithANewLocationChangesNothing) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  // The user's shading: the sizing runs without it, Cancel gives it back with its map.
  G().plant.SkyMapAktiv = true;
  G().plant.SkyMapDaten[SkyMapIndex(36, 2)] = 1;
  TavState vorher = G();
  w.Zeige();
  f.StringGridOrte->setCurrentCell(1, 0);
  EXPECT_EQ(f.StringGridOrte->currentColumn(), 1);  // the type-ahead column is the name
  f.BitBtnForward->click();
  EXPECT_EQ(w.ortWechsel, 1);
  f.BitBtnForward->click();
  f.CheckBoxSolarKombi->setChecked(true);
  f.EditQheiz->setText("9000");
  f.BitBtnForward->click();
  f.SpeedButtonup->click();
  f.SpeedButtonup2->click();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  ASSERT_NE(G().plant.AnlagenTypNr, vorher.plant.AnlagenTypNr);
  f.ButtonCancel->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);

  const TavState& g = G();
  EXPECT_TRUE(g.run.Abbruch);
  EXPECT_FALSE(g.run.WeiterModus);
  EXPECT_EQ(g.settings.SimJahre, 3);
  EXPECT_EQ(g.plant.OrtNr, vorher.plant.OrtNr);
  EXPECT_EQ(g.weather.WetterDaten.Werte, vorher.weather.WetterDaten.Werte);
  EXPECT_EQ(g.results.StundenErgebnis.Werte, vorher.results.StundenErgebnis.Werte);
  // The project as it would be stored: every key line the same.
  TProjekt a, b;
  FillProjekt(g.plant, a, 0.0);
  FillProjekt(vorher.plant, b, 0.0);
  EXPECT_EQ(ProjektZeilen(a, g.plant), ProjektZeilen(b, vorher.plant));
  EXPECT_EQ(std::memcmp(&g.plant.KollektorFlaeche, &vorher.plant.KollektorFlaeche, sizeof(float)), 0);
  EXPECT_EQ(g.plant.AnlagenTypNr, vorher.plant.AnlagenTypNr);
  EXPECT_EQ(g.plant.Speicher1vol, vorher.plant.Speicher1vol);
  EXPECT_EQ(g.plant.Speicher2vol, vorher.plant.Speicher2vol);
  EXPECT_EQ(g.plant.HeizQnorm, vorher.plant.HeizQnorm);
  EXPECT_EQ(g.plant.Kollektor, vorher.plant.Kollektor);
  EXPECT_EQ(g.plant.ZeitZoom, vorher.plant.ZeitZoom);
  EXPECT_EQ(g.loc.GeoBreite, vorher.loc.GeoBreite);
  EXPECT_EQ(g.run.SolarklimadatenOK, vorher.run.SolarklimadatenOK);
  EXPECT_EQ(g.run.ProjektGeaendert, vorher.run.ProjektGeaendert);
  EXPECT_TRUE(g.plant.SkyMapAktiv);
  EXPECT_EQ(g.plant.SkyMapDaten, vorher.plant.SkyMapDaten);
}

// A location whose weather could not be made holds the start page: no sizing runs on the
// years of the location before, and "weiter" tries the synthesis again.
TEST(FormPrjAssistent, ALocationWithoutWeatherHoldsTheStartPage) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  const std::vector<float> wetter = G().weather.WetterDaten.Werte;
  bool gelingt = false;
  f.Hooks.OrtWaehlen = [&](TavState& s, int ort, StatusSink&) {
    ++w.ortWechsel;
    s.plant.OrtNr = ort;
    s.run.SolarklimadatenOK = gelingt;  // a failed synthesis leaves the store as it was
    return true;
  };
  w.Zeige();
  f.StringGridOrte->setCurrentCell(1, 0);
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sStart);
  f.BitBtnForward->click();  // the same row again: its weather is still missing
  EXPECT_EQ(w.ortWechsel, 2);
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sStart);
  EXPECT_EQ(G().weather.WetterDaten.Werte, wetter);
  gelingt = true;
  f.BitBtnForward->click();
  EXPECT_EQ(w.ortWechsel, 3);
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sKollektor);
}

// A variant whose run is refused after the first sizing shows no figures of that run (the
// cleared results would read as 0 %) and the wizard says that it was not computed.
TEST(FormPrjAssistent, ARefusedVariantRunIsSaidAndShowsNoFigures) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurTWWAuslegung();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  ASSERT_GT(f.Dim().Ring[0][0], 0.0f);
  const auto ring = f.Dim().Ring;
  const StillerLauf echt = f.Lauf;
  f.Lauf = [](TavState& g) {
    g.results = ResultState{};  // as a run whose figures stopped being numbers leaves them
    return false;
  };
  f.SpeedButtonup->click();
  EXPECT_EQ(f.LabelDeckrateWert->text(), "– %");
  EXPECT_EQ(f.LabelStatus->text(), "Simulation nicht ausgeführt: für diese Variante gibt es kein Ergebnis (–).");
  EXPECT_EQ(f.Dim().Ring, ring);
  EXPECT_FALSE(f.ButtonOK->isVisible());  // no OK for figures no run gave
  test::Grab(&f, "FormPrjAssistent-DimTWW-nichtGerechnet");
  // The next step that runs shows its fraction, and the note goes.
  f.Lauf = echt;
  f.SpeedButtonup->click();
  EXPECT_NE(f.LabelDeckrateWert->text(), "– %");
  EXPECT_FALSE(f.LabelDeckrateWert->text().startsWith("0,0"));
  EXPECT_TRUE(f.LabelStatus->text().isEmpty());
  EXPECT_TRUE(f.ButtonOK->isVisible());
  f.ButtonCancel->click();
}

// A hot-water design whose runs the engine refuses (it says why) is no design: no OK, no
// "weiter" to the heating sizing, no figures.
TEST(FormPrjAssistent, ARefusedDesignOffersNoOkAndNoWeiter) {
  for (const bool kombi : {false, true}) {
    SCOPED_TRACE(kombi);
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    const StillerLauf echt = f.Lauf;
    f.Lauf = [](TavState&) { return false; };
    w.ZurTWWAuslegung(kombi);
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
    EXPECT_FALSE(f.ButtonOK->isVisible());
    EXPECT_FALSE(f.BitBtnForward->isEnabled());
    EXPECT_EQ(f.LabelDeckrateWert->text(), "– %");
    f.BitBtnForward->click();
    EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
    f.Lauf = echt;
    f.ButtonCancel->click();
  }
}

// Leaving a field towards Cancel checks nothing, but "weiter" and OK check their page whatever
// has the focus: the message, the field's limit, and nothing taken into the plant.
TEST(FormPrjAssistent, WeiterAndOkCheckTheirPageWhateverHasTheFocus) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  struct Fall {
    int seite;
    QLineEdit* feld;
    const char* eingabe;
    const char* danach;
  };
  const std::vector<Fall> faelle = {
      {TFormPrjAssistent::sKollektor, f.EditAz, "-400", "-180,0"},
      {TFormPrjAssistent::sKollektor, f.EditAz, "Süd", ""},  // no number: the value in force
      {TFormPrjAssistent::sKollektor, f.EditNg, "1e40", "90"},
      {TFormPrjAssistent::sQbedarf, f.EditQheiz, "1e40", "100000000"},
      {TFormPrjAssistent::sQbedarf, f.EditT_WW, "heiß", ""},
      {TFormPrjAssistent::sDimSolHeiz, f.EditKollA_hz, "1e40", ""},
      {TFormPrjAssistent::sDimSolHeiz, f.EditKollA_hz, "-5", ""},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.feld->objectName().toStdString() + " " + c.eingabe);
    w.Zeige();
    f.CheckBoxSolarKombi->setChecked(true);
    f.EditQheiz->setText("9000");
    while (w.Seite() != c.seite) f.BitBtnForward->click();
    const PlantState vorher = G().plant;
    const QString inKraft = c.feld->text();
    w.app.msgs->shown.clear();
    c.feld->setFocus();
    c.feld->setText(c.eingabe);
    f.ButtonCancel->setFocus();
    emit c.feld->editingFinished();
    EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
    // Alt+W's "weiter", or OK on the last page, with the focus on Cancel.
    (c.seite == TFormPrjAssistent::sDimSolHeiz ? f.ButtonOK : f.BitBtnForward)->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(w.Seite(), c.seite);
    EXPECT_EQ(w.app.msgs->shown.size(), 1u) << w.app.msgs->All();
    EXPECT_EQ(c.feld->text(), *c.danach ? QString(c.danach) : inKraft);
    EXPECT_TRUE(c.feld->hasFocus());
    EXPECT_EQ(G().plant.KollektorAzimut, vorher.KollektorAzimut);
    EXPECT_EQ(G().plant.Heizwaermebedarf, vorher.Heizwaermebedarf);
    EXPECT_EQ(G().plant.KollektorFlaeche, vorher.KollektorFlaeche);
    f.ButtonCancel->click();
  }
  // The heating demand at the project file's bound is taken, and stored as a number.
  w.Zeige();
  f.CheckBoxSolarKombi->setChecked(true);
  while (w.Seite() != TFormPrjAssistent::sQbedarf) f.BitBtnForward->click();
  f.EditQheiz->setText("100000000");
  f.BitBtnForward->click();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  EXPECT_FLOAT_EQ(G().plant.Heizwaermebedarf, 1e11f);
  f.ButtonCancel->click();
}

// "weiter" takes the project's own azimuth and hot water beyond the fields' -180..180° and
// 10 000 litres a day as they were filled (the project file holds such values); typed, the
// fields' bounds hold.
TEST(FormPrjAssistent, WeiterKeepsTheProjectsOwnValueBeyondTheFieldsBound) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  G().plant.Warmwasserverbrauch = 20000.0f * 45.0f * 4.1868f / 3.6f;  // 20 000 litres at 45 K
  G().plant.KollektorAzimut = 200.0f;
  w.Zeige();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sKollektor);
  EXPECT_EQ(f.EditAz->text(), "200,0");
  f.BitBtnForward->click();
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  EXPECT_EQ(f.EditTWW_Liter->text(), "20000");
  const struct {
    const char* eingabe;  // nullptr: as filled
    bool weiter;
  } faelle[] = {{"20001", false}, {nullptr, true}};
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.eingabe ? c.eingabe : "as filled");
    w.app.msgs->shown.clear();
    f.EditTWW_Liter->setText(c.eingabe ? c.eingabe : "20000");
    f.ButtonCancel->setFocus();  // leaving towards Cancel checks nothing; "weiter" does
    f.BitBtnForward->click();
    EXPECT_EQ(w.Seite() != TFormPrjAssistent::sQbedarf, c.weiter);
    EXPECT_EQ(w.app.msgs->Contains("maximal zulässiger Wert: 10000"), !c.weiter) << w.app.msgs->All();
  }
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_FLOAT_EQ(G().plant.KollektorAzimut, 200.0f) << "the design keeps the project's azimuth";
  f.ButtonCancel->click();
}

TEST(FormPrjAssistent, InputLimitsAndTheFactorButtons) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurBedarfsSeite(true);
  // A demand typed and taken is the one in force, which a text brings back; below 0 is 0.
  TippeIns(f.EditQheiz, "12345");
  Taste(Qt::Key_Return);
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
  PruefeGrenzen(w, {{f.EditTWW_Liter, "0", "1"}, {f.EditTWW_Liter, "20000", "10000"}, {f.EditT_WW, "90", "80"},
                    {f.EditKAfaktor, "1,0", "1,1"}, {f.EditKAfaktor, "3,5", "3,0"}, {f.EditQheiz, "viel", "12345"},
                    {f.EditQheiz, "-5", "0"}});
  EXPECT_TRUE(w.app.msgs->Contains("Unzulässiger Wert")) << w.app.msgs->All();
  // A text, or a temperature on its way to being typed, shows no demand, never a negative one.
  for (const char* t : {"warm", "5"}) {
    f.EditT_WW->setText(t);
    EXPECT_EQ(f.EditTWWkWh->text(), "") << t;
    EXPECT_EQ(f.EditTWWkWhJahr->text(), "") << t;
  }
  f.EditT_WW->setText("55");
  EXPECT_FALSE(f.EditTWWkWh->text().isEmpty());
  f.EditQheiz->setText("1e40");  // no total of a demand the field refuses
  EXPECT_EQ(f.EditQsumme->text(), "");
  f.EditKAfaktor->setText("2,9");
  f.SpeedButtonupf->click();
  f.SpeedButtonupf->click();
  EXPECT_EQ(f.EditKAfaktor->text(), "3,0");
  // The factor's arrows step in tenths down to 1,0; the field's check on leaving takes that
  // to its minimum 1,1, with its message.
  w.app.msgs->shown.clear();
  TippeIns(f.EditKAfaktor, "1,2");
  for (int i = 0; i < 3; ++i) f.SpeedButtondnf->click();
  EXPECT_EQ(f.EditKAfaktor->text(), "1,0");
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
  Taste(Qt::Key_Tab);
  EXPECT_EQ(f.EditKAfaktor->text(), "1,1");
  EXPECT_TRUE(w.app.msgs->Contains("minimal erforderlicher Wert: 1,1")) << w.app.msgs->All();
  EXPECT_EQ(w.app.msgs->shown.size(), 1u) << w.app.msgs->All();

  // Escape from any control (a field, Forward, a button) only moves to Cancel; there a
  // second Escape cancels.
  f.EditQheiz->setText("7500");
  for (QWidget* w0 : std::initializer_list<QWidget*>{f.EditQheiz, f.BitBtnForward, f.BitBtnBackward,
                                                     f.SpeedButtonupf}) {
    w0->setFocus();
    test::Key(w0, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.ButtonCancel->hasFocus());
    EXPECT_EQ(f.EditQheiz->text(), "7500");
  }

  // F1: the demand page's section of the wizard's help, or that of the grid in front.
  std::vector<int> hilfe;
  f.Hooks.Hilfe = [&hilfe](int k) { hilfe.push_back(k); };
  test::Key(&f, Qt::Key_F1);
  f.BitBtnBackward->click();
  f.BitBtnBackward->click();
  f.StringGridOrte->setFocus();
  test::Key(&f, Qt::Key_F1);
  EXPECT_EQ(hilfe, (std::vector<int>{8703, 871}));
  // From the grid too: Escape offers Cancel and the wizard keeps what was typed.
  test::Key(f.StringGridOrte, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.ButtonCancel->hasFocus());
  test::Key(f.ButtonCancel, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
}

// The enlargement factor as the project file holds it (0..255 tenths): shown as stored, taken
// by the sizing and by OK as it stands when the field is not changed; the heating loop ends
// at either end. Typed or stepped, the field's 1,1..3,0 holds on "weiter"; the arrows step a
// tenth, up to 3,0 and down to 1,0.
TEST(FormPrjAssistent, TheStoredEnlargementFactorGoesIntoTheDesignAsItIs) {
  const struct {
    std::uint16_t gespeichert;
    const char* gezeigt;
    std::function<void(TFormPrjAssistent&)> tue;  // on the demand page
    const char* meldung;                          // nullptr: none
    std::uint16_t danach;
  } faelle[] = {
      {10, "1,0", nullptr, nullptr, 10},
      {40, "4,0", nullptr, nullptr, 40},
      {255, "25,5", nullptr, nullptr, 255},
      {0, "0,0", nullptr, nullptr, 0},
      {40, "4,0", [](TFormPrjAssistent& f) { f.EditKAfaktor->setText("4,1"); }, "maximal zulässiger Wert: 3,0", 30},
      {10, "1,0", [](TFormPrjAssistent& f) { f.EditKAfaktor->setText("0,9"); }, "minimal erforderlicher Wert: 1,1", 11},
      {40, "4,0",
       [](TFormPrjAssistent& f) {
         f.SpeedButtonupf->click();
         EXPECT_EQ(f.EditKAfaktor->text(), "4,0");
         f.SpeedButtondnf->click();
         EXPECT_EQ(f.EditKAfaktor->text(), "3,9");
       },
       "maximal zulässiger Wert: 3,0", 30},
      {11, "1,1",
       [](TFormPrjAssistent& f) {
         f.SpeedButtondnf->click();
         EXPECT_EQ(f.EditKAfaktor->text(), "1,0");
       },
       "minimal erforderlicher Wert: 1,1", 11},
      {10, "1,0",
       [](TFormPrjAssistent& f) {
         f.SpeedButtondnf->click();
         EXPECT_EQ(f.EditKAfaktor->text(), "1,0");
         f.SpeedButtonupf->click();
       },
       nullptr, 11},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(std::to_string(c.gespeichert) + (c.tue ? " changed" : " untouched"));
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    G().plant.KAfaktor = c.gespeichert;
    w.Zeige();
    f.BitBtnForward->click();
    f.BitBtnForward->click();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
    f.CheckBoxSolarKombi->setChecked(true);
    f.EditQheiz->setText("9000");
    EXPECT_EQ(f.EditKAfaktor->text(), c.gezeigt);
    if (c.tue) c.tue(f);
    f.BitBtnForward->click();
    if (c.meldung) {
      EXPECT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
      EXPECT_TRUE(w.app.msgs->Contains(c.meldung)) << w.app.msgs->All();
      f.BitBtnForward->click();
    }
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
    f.BitBtnForward->click();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
    ASSERT_TRUE(f.ButtonOK->isVisible());
    if (!c.meldung) {
      EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
    }
    const float modul = ModulFlaecheOderEins(G().plant.KollModulFlaeche);
    const float ziel = f.Dim().ZielFlaeche;
    // The design stays within the factor, or at the design area when that is already beyond.
    EXPECT_LE(G().plant.KollektorFlaeche,
              std::max(ziel * c.danach / 10.0f, ModulAnzahl(ziel, modul) * modul) + 1e-3f);
    f.ButtonOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(G().plant.KAfaktor, c.danach);
  }
}

// Escape then Enter cancels on every page, whatever control had the focus: the wizard neither
// goes on (nor changes the location) nor keeps the sizing; Enter on a focused Back goes back.
TEST(FormPrjAssistent, EscapeThenEnterCancelsOnEveryPage) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  struct Fall {
    int seite;
    QWidget* fokus;
  };
  const std::vector<Fall> faelle = {{TFormPrjAssistent::sStart, f.StringGridOrte},
                                    {TFormPrjAssistent::sStart, f.EditPrjName},
                                    {TFormPrjAssistent::sKollektor, f.StringGridKollektor},
                                    {TFormPrjAssistent::sQbedarf, f.EditTWW_Liter},
                                    {TFormPrjAssistent::sDimTWW, f.EditKollA}};
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.fokus->objectName().toStdString());
    w.Zeige();
    f.CheckBoxSolarKombi->setChecked(false);
    while (w.Seite() != c.seite) f.BitBtnForward->click();
    c.fokus->setFocus();
    test::Key(c.fokus, Qt::Key_Escape);
    ASSERT_TRUE(f.ButtonCancel->hasFocus());
    test::Key(f.ButtonCancel, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(w.Seite(), c.seite);
    EXPECT_EQ(w.ortWechsel, 0);
  }

  w.Zeige();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sKollektor);
  f.BitBtnBackward->setFocus();
  test::Key(f.BitBtnBackward, Qt::Key_Return);
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sStart);
  EXPECT_TRUE(f.isVisible());
}

void SchreibePaketDatei(const TavState& g);

double FeldWert(const QLineEdit* e) { return QString(e->text()).replace(',', '.').toDouble(); }
QString FeldText(double x, int dezimalen) {
  return QString::fromStdString(FloatToCommaStr(1, static_cast<std::uint8_t>(dezimalen), static_cast<float>(x)));
}

// The sizing fields' keys: Up and Down are their step buttons; Enter runs the typed figure and
// shows its variant, with the focus on OK, which the same key press does not press.
TEST(FormPrjAssistent, SizingFieldsUpDownAndEnter) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  const float modul = ModulFlaecheOderEins(G().cat.Kollektoren[1].ModulFlaeche);
  w.ZurTWWAuslegung();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  struct Fall {
    QLineEdit* feld;
    double schritt;
    int dezimalen;
  };
  auto pfeile = [&](const Fall& c) {
    SCOPED_TRACE(c.feld->objectName().toStdString());
    const double vorher = FeldWert(c.feld);
    c.feld->setFocus();
    test::Key(c.feld, Qt::Key_Up);
    EXPECT_EQ(c.feld->text(), FeldText(vorher + c.schritt, c.dezimalen));
    test::Key(c.feld, Qt::Key_Down);
    test::Key(c.feld, Qt::Key_Down);
    EXPECT_EQ(c.feld->text(), FeldText(vorher - c.schritt, c.dezimalen));
    test::Key(c.feld, Qt::Key_Up);
    EXPECT_EQ(c.feld->text(), FeldText(vorher, c.dezimalen));
    EXPECT_TRUE(c.feld->hasFocus());
  };
  pfeile({f.EditKollA, modul, 2});
  EXPECT_FALSE(f.BitBtnForward->isEnabled());  // the last page of a hot-water plant
  // Four modules typed: room for a store step either way.
  TippeIns(f.EditKollA, FeldText(4.0 * modul, 2));
  Taste(Qt::Key_Return);
  ASSERT_NEAR(G().plant.KollektorFlaeche, 4.0f * modul, 1e-4);
  pfeile({f.EditSpVol, 50.0, 0});

  const auto tippe = [](QLineEdit* feld, const QString& text, int taste) {
    feld->setFocus();
    feld->setText(text);
    test::Key(feld, taste);
  };
  // Enter in the store field: its variant on this page, the focus on OK, the wizard open.
  const double v = FeldWert(f.EditSpVol) + 100.0;
  tippe(f.EditSpVol, FeldText(v, 0), Qt::Key_Return);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_FLOAT_EQ(G().plant.Speicher1vol, static_cast<float>(v));
  EXPECT_TRUE(f.ButtonOK->hasFocus());
  EXPECT_NE(f.LabelDeckrateWert->text(), "– %");
  // A volume that is none is named and the one in force shown again.
  w.app.msgs->shown.clear();
  tippe(f.EditSpVol, "groß", Qt::Key_Return);
  EXPECT_EQ(w.app.msgs->shown.size(), 1u);
  EXPECT_EQ(f.EditSpVol->text(), FeldText(v, 0));
  EXPECT_TRUE(f.isVisible());

  f.BitBtnBackward->click();
  f.CheckBoxSolarKombi->setChecked(true);
  f.EditQheiz->setText("9000");
  f.BitBtnForward->click();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  pfeile({f.EditKollA_hz, modul, 2});
  const double a = FeldWert(f.EditKollA_hz) + 1.0;
  tippe(f.EditKollA_hz, FeldText(a, 2), Qt::Key_Enter);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  EXPECT_NEAR(G().plant.KollektorFlaeche, a, 1e-4);
  EXPECT_NEAR(f.Dim().Ring[1][0], a, 1e-4);
  EXPECT_TRUE(f.ButtonOK->hasFocus());
  EXPECT_TRUE(w.app.msgs->shown.size() == 1u) << w.app.msgs->All();
  f.ButtonCancel->click();
}

// Tab leaves a grid for the next control and never selects another row; the accelerators of
// the controls shown together differ, in German and in English.
TEST(FormPrjAssistent, TabLeavesTheGridsAndAcceleratorsDiffer) {
  for (const bool englisch : {false, true}) {
    SCOPED_TRACE(englisch ? "English" : "German");
    AssistentWelt w(englisch);
    TFormPrjAssistent& f = *w.f;
    SchreibePaketDatei(G());
    InitSolPakete(G().cat, PaketDateiPfad(G()));
    w.Zeige();
    for (QTableWidget* t : {f.StringGridOrte, f.StringGridKollektor}) {
      SCOPED_TRACE(t->objectName().toStdString());
      if (t == f.StringGridKollektor) f.BitBtnForward->click();
      t->setFocus();
      const int zeile = t->currentRow();
      test::Key(t, Qt::Key_Tab);
      EXPECT_EQ(t->currentRow(), zeile);
      EXPECT_FALSE(t->hasFocus());
    }
    // Tab from the collector grid reaches the tilt.
    EXPECT_TRUE(f.EditNg->hasFocus() || f.UpDownNg->isAncestorOf(QApplication::focusWidget()));
    f.BitBtnForward->click();
    f.CheckBoxSolarKombi->setChecked(true);
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
    ASSERT_TRUE(f.BitBtnPakete->isVisible());
    EXPECT_EQ(test::GeteilteKuerzel(&f), "");
    f.ButtonCancel->click();
  }
}

void Tippe(QWidget* w, const QString& buchstaben) {
  for (QChar c : buchstaben) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_A + (c.toUpper().unicode() - 'A'), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &k);
  }
}

// Type-ahead in the location grid goes by name; while it runs the wizard stays on its page
// and Cancel waits; the mouse over the page's background ends it.
TEST(FormPrjAssistent, TypeAheadHoldsThePageUntilTheMouseCrossesItsBackground) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.Zeige();
  QTableWidget* orte = f.StringGridOrte;
  auto name = [orte] { return orte->item(orte->currentRow(), 1)->text(); };
  orte->setFocus();
  orte->setCurrentCell(0, 1);
  ASSERT_EQ(name(), "Hitzacker");
  Tippe(orte, "so");
  EXPECT_EQ(name(), "Sonnewalde");
  Tippe(orte, "lx");  // "SOLX" finds nothing: the x is dropped
  EXPECT_EQ(name(), "Solar");
  EXPECT_EQ(f.Suche->Text(), "SOL");
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sStart);
  f.ButtonCancel->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(w.ortWechsel, 0);
  // Over the grid the search goes on; over the page's margin it ends.
  auto maus = [&f](QWidget* ziel, QPoint p) {
    QMouseEvent m(QEvent::MouseMove, p, ziel->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &m);
  };
  maus(f.TabSheetStart, orte->geometry().center());
  EXPECT_TRUE(f.Suche->Aktiv());
  maus(f.TabSheetStart, QPoint(1, f.TabSheetStart->height() - 2));
  EXPECT_FALSE(f.Suche->Aktiv());
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sKollektor);
  EXPECT_EQ(w.ortWechsel, 1);
  EXPECT_EQ(G().plant.OrtNr, 4);  // Solar
  f.reject();
}

// Tilt and azimuth: each field with its up-down, held within its range, Up and Down in the
// field stepping, the typed value checked on leaving; the sizing takes what the fields show.
TEST(FormPrjAssistent, TiltAndAzimuthUpDowns) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  G().plant.KollektorNeigung = 89.0f;
  G().plant.KollektorAzimut = -12.5f;
  w.Zeige();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sKollektor);
  EXPECT_EQ(f.EditNg->text(), "89");
  EXPECT_EQ(f.EditAz->text(), "-12,5");
  EXPECT_EQ(f.UpDownNg->Position(), 89);
  f.UpDownNg->Auf->click();
  f.UpDownNg->Auf->click();
  EXPECT_EQ(f.EditNg->text(), "90");
  f.UpDownAz->Ab->click();  // -12,5 down: the next whole degree
  EXPECT_EQ(f.EditAz->text(), "-13");
  f.EditAz->setFocus();
  test::Key(f.EditAz, Qt::Key_Down);
  test::Key(f.EditAz, Qt::Key_Down);
  EXPECT_EQ(f.EditAz->text(), "-15");
  f.EditAz->setText("-179");
  for (int i = 0; i < 3; ++i) f.UpDownAz->Ab->click();
  EXPECT_EQ(f.EditAz->text(), "-180");
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();

  PruefeGrenzen(w, {{f.EditNg, "95", "90"}, {f.EditNg, "-1", "0"}, {f.EditAz, "180,5", "180,0"},
                    {f.EditAz, "Süd", "180,0"}, {f.EditNg, "flach", "0"}});
  f.EditNg->setText("35");
  f.EditAz->setText("-20,5");
  test::Grab(&f, "FormPrjAssistent-Kollektortyp-Winkel");
  f.BitBtnForward->click();
  f.CheckBoxSolarKombi->setChecked(false);
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_FLOAT_EQ(G().plant.KollektorNeigung, 35.0f);
  EXPECT_FLOAT_EQ(G().plant.KollektorAzimut, -20.5f);
  f.reject();
}

// A warm location whose design temperature + 10 lies above 25 °C: the heating limit has one
// allowed value, which the field shows and keeps.
TEST(FormPrjAssistent, HeatingLimitOfAWarmLocationIsOneValue) {
  AssistentWelt w;
  test::WetterParameter warm;
  warm.tempMittel = 30.0;
  warm.tempAmplitude = 2.0;
  test::FuelleKlarhimmelWetter(G().weather, warm);
  const int min = CalcMinAussenTemp(G().weather) + 10;
  ASSERT_GT(min, 25);
  TFormPrjAssistent& f = *w.f;
  w.Zeige();
  f.BitBtnForward->click();
  f.BitBtnForward->click();
  f.CheckBoxSolarKombi->setChecked(true);
  EXPECT_EQ(f.EditThzgrz->text(), QString::number(min));
  for (const char* eingabe : {"15", "40"}) {
    TippeIns(f.EditThzgrz, eingabe);
    Taste(Qt::Key_Tab);
    EXPECT_EQ(f.EditThzgrz->text(), QString::number(min)) << eingabe;
  }
  f.reject();
}

// The sizing shows its progress and keeps the event loop running between its runs; Cancel
// pressed during a run closes the wizard after that run with everything put back.
TEST(FormPrjAssistent, SizingShowsProgressAndCancelStopsIt) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  const TavState vorher = G();
  w.Zeige();
  f.BitBtnForward->click();
  f.BitBtnForward->click();
  f.CheckBoxSolarKombi->setChecked(false);
  const StillerLauf echt = f.Lauf;
  int laeufe = 0, zeitgeber = 0, fortschritt = -1;
  bool sichtbar = false;
  f.Lauf = [&](TavState& g) {
    ++laeufe;
    sichtbar = f.ProgressBarDim->isVisible();
    fortschritt = f.ProgressBarDim->value();
    QTimer::singleShot(0, [&zeitgeber] { ++zeitgeber; });
    return echt(g);
  };
  f.BitBtnForward->click();
  EXPECT_EQ(laeufe, 2);
  EXPECT_TRUE(sichtbar);
  EXPECT_EQ(fortschritt, 1);      // the second run sees the first counted
  EXPECT_GE(zeitgeber, 1);        // events were processed between the runs
  EXPECT_FALSE(f.ProgressBarDim->isVisible());

  // Cancel during the next run (a module step).
  f.Lauf = [&](TavState& g) {
    f.ButtonCancel->click();
    return echt(g);
  };
  f.SpeedButtonup->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(G().plant.KollektorFlaeche, vorher.plant.KollektorFlaeche);
  EXPECT_EQ(G().plant.Speicher1vol, vorher.plant.Speicher1vol);
  EXPECT_EQ(G().settings.SimJahre, vorher.settings.SimJahre);
  EXPECT_EQ(G().weather.WetterDaten.Werte, vorher.weather.WetterDaten.Werte);
  f.Lauf = echt;
}

// A collector entry without a module area is sized and stepped at 1 m² a module on both
// design pages, as a collector of 1,9 m² modules is at 1,9 m²; the heating design's progress
// goal stays within the runs its loop can make.
TEST(FormPrjAssistent, ACollectorWithoutModuleAreaStepsOneSquareMetre) {
  struct Fall {
    float modul, schritt;
  };
  for (const Fall& c : {Fall{0.0f, 1.0f}, Fall{1.9f, 1.9f}}) {
    SCOPED_TRACE(c.modul);
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    G().cat.Kollektoren[static_cast<std::size_t>(G().plant.KollektorNr)].ModulFlaeche = c.modul;
    const auto flaeche = [](const QLineEdit* e) { return QString(e->text()).replace(',', '.').toDouble(); };
    const auto ganz = [&c](double a) {
      const double n = a / c.schritt;
      return n > 0.5 && std::fabs(n - std::round(n)) < 0.006;
    };
    const auto text = [](double a) { return QString::fromStdString(FloatToCommaStr(1, 2, static_cast<float>(a))); };
    w.ZurTWWAuslegung();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
    const double a0 = flaeche(f.EditKollA);
    EXPECT_TRUE(ganz(a0)) << a0;
    EXPECT_EQ(f.LabelModAnz->text().toStdString(), ModulAnzahlText(static_cast<float>(a0), c.modul));
    f.SpeedButtonup->click();
    EXPECT_EQ(f.EditKollA->text(), text(a0 + c.schritt));
    f.SpeedButtondn->click();
    EXPECT_EQ(f.EditKollA->text(), text(a0));

    f.BitBtnBackward->click();
    f.CheckBoxSolarKombi->setChecked(true);
    f.EditQheiz->setText("9000");
    f.BitBtnForward->click();
    const StillerLauf echt = f.Lauf;
    int ziel = 0;
    f.Lauf = [&](TavState& g) {
      ziel = std::max(ziel, f.ProgressBarDim->maximum());
      return echt(g);
    };
    f.BitBtnForward->click();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
    EXPECT_GT(ziel, 0);
    EXPECT_LE(ziel, kMaxHeizSchritte + 2);
    const double ah = flaeche(f.EditKollA_hz);
    EXPECT_TRUE(ganz(ah)) << ah;
    f.SpeedButtonup_hz->click();
    EXPECT_EQ(f.EditKollA_hz->text(), text(ah + c.schritt));
    EXPECT_NEAR(G().plant.KollektorFlaeche, ah + c.schritt, 1e-4);
    f.SpeedButtondn_hz->click();
    EXPECT_EQ(f.EditKollA_hz->text(), text(ah));
    EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
    f.Lauf = echt;
    f.ButtonCancel->click();
  }
}

TEST(FormPrjAssistent, TheToolButtonOpensTheWizardAndOkSavesAndSimulates) {
  AssistentWelt w;
  Hauptmenu& h = *w.app.window;
  VerbindeFenster(h);
  h.show();
  auto* knopf = h.findChild<QToolButton*>("SpeedButtonAssistent");
  ASSERT_TRUE(knopf && knopf->isEnabled());
  QString name;
  test::WhenModal([&name](QWidget* d) {
    name = d->objectName();
    static_cast<QDialog*>(d)->reject();
  });
  knopf->click();
  EXPECT_EQ(name, "FormPrjAssistent");
  EXPECT_FALSE(G().run.WeiterModus);
}

TEST(FormPrjAssistent, PlacedOverTheMainWindowAndHigherOnASmallScreen) {
  AssistentWelt w;
  Hauptmenu& h = *w.app.window;
  VerbindeFenster(h);
  h.show();
  h.setGeometry(40, 30, 1000, 800);
  struct Fall {
    bool klein;
    int oben, hoehe;
  } faelle[] = {{false, 159, 162}, {true, 121, 124}};
  for (const Fall& fall : faelle) {
    G().screen.KleinerBildschirm = fall.klein;
    QRect lage;
    test::WhenModal([&lage](QWidget* d) {
      lage = d->geometry();
      static_cast<QDialog*>(d)->reject();
    });
    h.findChild<QToolButton*>("SpeedButtonAssistent")->click();
    const QRect r = h.frameGeometry();
    // Below the tool buttons, but never below the top of the project text.
    const int text = h.RichEditProjekt->parentWidget()->mapToGlobal(QPoint(0, 0)).y();
    const int top = std::min(r.top() + fall.oben, text);
    EXPECT_EQ(lage, QRect(r.left() + 3, top, r.width() - 6, r.height() - fall.hoehe + (r.top() + fall.oben - top)))
        << fall.klein;
    EXPECT_LE(lage.top(), h.RichEditProjekt->mapToGlobal(QPoint(0, 0)).y()) << fall.klein;
    EXPECT_GE(lage.top(), h.ShapeButtonleiste->mapToGlobal(QPoint(0, 0)).y()) << fall.klein;
  }
}

// A package list in the data folder: two packages for the fixture's first collector (one
// hot-water, one combi) and one for the second collector.
void SchreibePaketDatei(const TavState& g) {
  const std::string koll = g.cat.Kollektoren[1].Name;
  std::ofstream f(std::filesystem::u8path(PaketDateiPfad(g)), std::ios::binary);
  f << "Paket TWW\t" << koll << "\t3\tSolarspeicher 400\t400\t0\tCL\t1\r\n"
    << "Paket Kombi\t" << koll << "\t6\tKombispeicher 800\t750\t150\tWT\t6\r\n"
    << "Paket Fremd\t" << g.cat.Kollektoren[2].Name << "\t2\tKleinspeicher\t300\t0\tCL\t1\r\n";
}

TEST(FormPrjAssistent, APackageSizesThePlantAndCancelRestoresIt) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  ASSERT_GE(G().cat.KollektorAnzahl, 2);
  std::filesystem::remove(std::filesystem::u8path(PaketDateiPfad(G())));
  w.Zeige();
  f.BitBtnForward->click();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  EXPECT_FALSE(f.BitBtnPakete->isVisible());  // no package list, no button

  SchreibePaketDatei(G());
  InitSolPakete(G().cat, PaketDateiPfad(G()));
  ASSERT_EQ(G().cat.PaketAnzahl, 3);
  f.BitBtnBackward->click();
  f.BitBtnForward->click();
  ASSERT_TRUE(f.BitBtnPakete->isVisible());
  f.CheckBoxSolarKombi->setChecked(false);
  f.EditTWW_Liter->setText("200");
  TavState vorher = G();
  f.BitBtnPakete->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sPakete);
  EXPECT_EQ(f.Schritt, 7);
  EXPECT_FALSE(f.BitBtnPakete->isVisible());
  // The selected collector's hot-water package only; "all" lists the other one too.
  ASSERT_EQ(f.StringGridPakete->rowCount(), 1);
  EXPECT_EQ(f.StringGridPakete->item(0, 0)->text(), "Paket TWW");
  EXPECT_EQ(f.StringGridPakete->item(0, 4)->text(), "400");
  EXPECT_EQ(f.StringGridPakete->item(0, 5)->text(), "1");
  f.SpeedButtonAlleK->setChecked(false);
  f.SpeedButtonAlleK->click();
  EXPECT_EQ(f.StringGridPakete->rowCount(), 2);
  f.SpeedButtonAlleK->click();
  ASSERT_EQ(f.StringGridPakete->rowCount(), 1);
  test::Grab(&f, "FormPrjAssistent-Pakete");
  // F1 in the package grid opens the packages' section of the grids' topic.
  std::vector<int> hilfe;
  f.Hooks.Hilfe = [&hilfe](int k) { hilfe.push_back(k); };
  f.StringGridPakete->setFocus();
  test::Key(f.StringGridPakete, Qt::Key_F1);
  EXPECT_EQ(hilfe, std::vector<int>{8717});
  f.Hooks.Hilfe = nullptr;

  f.StringGridPakete->setCurrentCell(0, 0);
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_TRUE(f.PaketModus());
  const PlantState& p = G().plant;
  EXPECT_EQ(p.KollektorNr, 1);
  EXPECT_FLOAT_EQ(p.KollektorFlaeche, 3.0f * p.KollModulFlaeche);
  EXPECT_FLOAT_EQ(p.Speicher1vol, 400.0f);
  EXPECT_EQ(p.SpeicherName, "Solarspeicher 400");
  EXPECT_EQ(p.AnlagenTypNr, 1);
  EXPECT_GT(f.Dim().Ring[0][0], 0.0f);
  EXPECT_TRUE(f.ButtonOK->isVisible());
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
  // The store's name stands apart from the fraction's heading below it.
  const QLabel* deckrate = f.findChild<QLabel*>("LabelDeckrate");
  ASSERT_TRUE(deckrate);
  EXPECT_EQ(f.LabelSpN->text().toStdString(), "Solarspeicher 400");
  EXPECT_GE(deckrate->geometry().top() - f.LabelSpN->geometry().bottom(), 10);
  test::Grab(&f, "FormPrjAssistent-DimTWW-Paket");

  // Back leaves the package; the combi box lists the combi package.
  f.BitBtnBackward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  EXPECT_FALSE(f.PaketModus());
  f.CheckBoxSolarKombi->setChecked(true);
  f.EditQheiz->setText("9000");
  f.BitBtnPakete->click();
  ASSERT_EQ(f.StringGridPakete->rowCount(), 1);
  EXPECT_EQ(f.StringGridPakete->item(0, 0)->text(), "Paket Kombi");
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_EQ(G().plant.AnlagenTypNr, 6);
  EXPECT_FLOAT_EQ(G().plant.Speicher1vol, 750.0f);
  EXPECT_FLOAT_EQ(G().plant.Speicher2vol, 150.0f);
  EXPECT_EQ(G().plant.SpeicherName, "Kombispeicher 800");

  // The hot-water page shows the combi package's hot-water fraction, not its whole yield's.
  const float anteil = FractionForArea(f.Dim(), G().plant.KollektorFlaeche);
  EXPECT_GT(anteil, 0.0f);
  EXPECT_LT(anteil, 100.0f);
  EXPECT_EQ(f.LabelDeckrateWert->text(), FeldText(anteil, 1) + " %");

  // The heating page sizes the package's plant anew from the design area: its store is no
  // longer the package's and the package's name goes with it; its area steps keep that store.
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  EXPECT_TRUE(f.ButtonOK->isVisible());
  EXPECT_TRUE(f.PaketModus());
  const PlantState& ph = G().plant;
  EXPECT_EQ(ph.AnlagenTypNr, 6);
  EXPECT_GE(ph.KollektorFlaeche, f.Dim().ZielFlaeche - 1e-4f);
  EXPECT_NE(ph.SpeicherName, "Kombispeicher 800");
  EXPECT_EQ(f.LabelSpN_hz->text().toStdString(), ph.SpeicherName);
  const float v1 = ph.Speicher1vol, v2 = ph.Speicher2vol, aHz = ph.KollektorFlaeche;
  const std::string name = ph.SpeicherName;
  EXPECT_FALSE(v1 == 750.0f && v2 == 150.0f);
  for (QToolButton* pfeil : {f.SpeedButtonup_hz, f.SpeedButtondn_hz, f.SpeedButtondn_hz}) {
    pfeil->click();
    EXPECT_EQ(ph.SpeicherName, name);
    EXPECT_FLOAT_EQ(ph.Speicher1vol, v1);
    EXPECT_FLOAT_EQ(ph.Speicher2vol, v2);
    EXPECT_EQ(f.LabelPSvol->text(), FeldText(v1 + v2, 0) + " Liter");
  }
  const QLabel* deckrateHz = f.findChild<QLabel*>("LabelDeckrate_hz");
  ASSERT_TRUE(deckrateHz);
  EXPECT_GE(deckrateHz->geometry().top() - f.LabelSpN_hz->geometry().bottom(), 10);
  EXPECT_FLOAT_EQ(ph.KollektorFlaeche, aHz - ph.KollModulFlaeche);
  // Back and on without the package: nothing of it stays beside the sized store.
  f.BitBtnBackward->click();
  EXPECT_FALSE(f.PaketModus());
  f.BitBtnForward->click();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  EXPECT_NE(G().plant.SpeicherName, "Kombispeicher 800");
  EXPECT_NE(f.LabelSpN_hz->text(), "Kombispeicher 800");
  f.BitBtnBackward->click();
  f.CheckBoxSolarKombi->setChecked(false);
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  EXPECT_EQ(G().plant.SpeicherName, "");
  EXPECT_EQ(f.LabelSpN->text(), "");

  f.ButtonCancel->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  const TavState& g = G();
  EXPECT_EQ(g.plant.AnlagenTypNr, vorher.plant.AnlagenTypNr);
  EXPECT_EQ(g.plant.KollektorNr, vorher.plant.KollektorNr);
  EXPECT_EQ(g.plant.KollektorFlaeche, vorher.plant.KollektorFlaeche);
  EXPECT_EQ(g.plant.Speicher1vol, vorher.plant.Speicher1vol);
  EXPECT_EQ(g.plant.Speicher2vol, vorher.plant.Speicher2vol);
  EXPECT_EQ(g.plant.SpeicherName, vorher.plant.SpeicherName);
  EXPECT_EQ(g.plant.KombiSpTyp, vorher.plant.KombiSpTyp);
  EXPECT_EQ(g.settings.SimJahre, 3);
  EXPECT_EQ(g.weather.WetterDaten.Werte, vorher.weather.WetterDaten.Werte);
}

// How many pixels of a drawing are not the white of an empty chart.
int Gezeichnet(QWidget* w) {
  const QImage bild = w->grab().toImage();
  int n = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) n += bild.pixelColor(x, y) != QColor(Qt::white);
  return n;
}

const StillerLauf kVerweigert = [](TavState& g) {
  g.results = ResultState{};  // as a run whose figures stopped being numbers leaves them
  return false;
};
constexpr const char* kNichtGerechnet = "Simulation nicht ausgeführt: für diese Variante gibt es kein Ergebnis (–).";

// The note of a refused run stands on the page it was given on: Back leaves it behind.
TEST(FormPrjAssistent, ARefusedRunsNoteGoesWithItsPage) {
  for (const bool heizung : {true, false}) {
    SCOPED_TRACE(heizung ? "heating sizing" : "hot-water arrow");
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    w.ZurTWWAuslegung(heizung);
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
    const StillerLauf echt = f.Lauf;
    f.Lauf = kVerweigert;
    if (heizung) f.BitBtnForward->click();
    else f.SpeedButtonup->click();
    ASSERT_EQ(w.Seite(), heizung ? TFormPrjAssistent::sDimSolHeiz : TFormPrjAssistent::sDimTWW);
    EXPECT_EQ(f.LabelStatus->text(), kNichtGerechnet);
    f.BitBtnBackward->click();
    EXPECT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
    EXPECT_TRUE(f.LabelStatus->text().isEmpty()) << f.LabelStatus->text().toStdString();
    f.Lauf = echt;
    f.ButtonCancel->click();
  }
}

// After a package design whose runs were refused, a run of the store field or of an arrow
// draws its curve on a scale, and each arrow runs: the way out is a larger store or a smaller
// area. An arrow whose run is refused again says so.
TEST(FormPrjAssistent, AfterARefusedPackageDesignTheStoreAndTheArrowsRunAndDraw) {
  struct Fall {
    const char* was;
    std::function<void(TFormPrjAssistent&)> tue;
  };
  const std::vector<Fall> faelle = {
      {"Speicherfeld", [](TFormPrjAssistent& f) {
         f.EditSpVol->setFocus();
         f.EditSpVol->setText(FeldText(G().plant.Speicher1vol + 100.0f, 0));
         test::Key(f.EditSpVol, Qt::Key_Return);
       }},
      {"Speicherpfeil", [](TFormPrjAssistent& f) { f.SpeedButtonup2->click(); }},
      {"Flaechenpfeil", [](TFormPrjAssistent& f) { f.SpeedButtondn->click(); }},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    w.ZurPaketSeite();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sPakete);
    const StillerLauf echt = f.Lauf;
    f.Lauf = kVerweigert;
    f.BitBtnForward->click();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
    ASSERT_TRUE(f.PaketModus());
    EXPECT_EQ(f.LabelDeckrateWert->text(), "– %");
    EXPECT_EQ(Gezeichnet(f.ImageJahreskurve), 0);

    // Refused again: tried, said on the status line, nothing drawn, no figure.
    int versuche = 0;
    f.Lauf = [&versuche](TavState& g) { return ++versuche, kVerweigert(g); };
    c.tue(f);
    EXPECT_GE(versuche, 1);
    EXPECT_EQ(f.LabelStatus->text(), kNichtGerechnet);
    EXPECT_EQ(f.LabelDeckrateWert->text(), "– %");
    EXPECT_EQ(Gezeichnet(f.ImageJahreskurve), 0);

    f.Lauf = echt;
    c.tue(f);
    EXPECT_TRUE(f.LabelStatus->text().isEmpty()) << f.LabelStatus->text().toStdString();
    EXPECT_NE(f.LabelDeckrateWert->text(), "– %");
    EXPECT_FALSE(AreaNotInRing(f.Dim(), G().plant.KollektorFlaeche));
    EXPECT_GT(Gezeichnet(f.ImageJahreskurve), 1000);
    test::Grab(&f, (std::string("FormPrjAssistent-DimTWW-nachVerweigerung-") + c.was).c_str());
    f.ButtonCancel->click();
  }
}

// A typed heating area whose run is refused is not taken: the field and the plant go back to
// the last area that ran, with its curve and figures.
TEST(FormPrjAssistent, ARefusedTypedHeatingAreaPutsBackTheLastAreaThatRan) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurTWWAuslegung(true);
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  const float a = G().plant.KollektorFlaeche;
  const QString feld = f.EditKollA_hz->text();
  const QString tww = f.LabelDeckratexTWW->text(), hzg = f.LabelDeckratexHzg->text(),
                ges = f.LabelDeckratexges->text();
  const auto ring = f.Dim().Ring;
  const int gezeichnet = Gezeichnet(f.ImageJahreskurve_hz);
  ASSERT_GT(gezeichnet, 1000);
  const StillerLauf echt = f.Lauf;
  f.Lauf = kVerweigert;
  f.EditKollA_hz->setFocus();
  f.EditKollA_hz->setText(FeldText(a + 3.0, 2));
  test::Key(f.EditKollA_hz, Qt::Key_Return);
  // The figures put back are those of a run: no note of a variant without a result over them.
  EXPECT_TRUE(f.LabelStatus->text().isEmpty()) << f.LabelStatus->text().toStdString();
  EXPECT_EQ(f.EditKollA_hz->text(), feld);
  EXPECT_EQ(G().plant.KollektorFlaeche, a);
  EXPECT_EQ(f.LabelDeckratexTWW->text(), tww);
  EXPECT_EQ(f.LabelDeckratexHzg->text(), hzg);
  EXPECT_EQ(f.LabelDeckratexges->text(), ges);
  EXPECT_EQ(f.Dim().Ring, ring);
  EXPECT_EQ(Gezeichnet(f.ImageJahreskurve_hz), gezeichnet);
  EXPECT_TRUE(f.ButtonOK->isVisible());
  f.Lauf = echt;
  f.ButtonCancel->click();
}

// A typed store volume whose run is refused goes back to the volume that ran, with its figures
// and without the note of a variant that has none.
TEST(FormPrjAssistent, ARefusedTypedVolumePutsBackTheVolumeThatRan) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurTWWAuslegung();
  const QString feld = f.EditSpVol->text(), anteil = f.LabelDeckrateWert->text();
  const float v = G().plant.Speicher1vol;
  const StillerLauf echt = f.Lauf;
  f.Lauf = kVerweigert;
  TippeIns(f.EditSpVol, FeldText(v + 100.0f, 0));
  Taste(Qt::Key_Return);
  EXPECT_EQ(f.EditSpVol->text(), feld);
  EXPECT_EQ(G().plant.Speicher1vol, v);
  EXPECT_EQ(f.LabelDeckrateWert->text(), anteil);
  EXPECT_TRUE(f.LabelStatus->text().isEmpty()) << f.LabelStatus->text().toStdString();
  EXPECT_TRUE(f.ButtonOK->isVisible());
  f.Lauf = echt;
  f.ButtonCancel->click();
}

// "weiter" from the hot-water page sizes the heating support from the design whatever the
// area field holds; OK with a typed figure not yet run runs it and stays, and a second OK
// takes it.
TEST(FormPrjAssistent, WeiterSizesFromTheDesignAndOkRunsATypedFigureFirst) {
  {
    SCOPED_TRACE("weiter");
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    w.ZurTWWAuslegung(true);
    const float ziel = f.Dim().ZielFlaeche;
    const int laeufe = f.Dim().Laeufe;
    f.EditKollA->setText(FeldText(ziel + 5.0, 2));
    f.BitBtnForward->click();
    EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
    EXPECT_FLOAT_EQ(f.Dim().ZielFlaeche, ziel);
    EXPECT_GE(f.Dim().Laeufe, laeufe + 2);  // the heating loop, not a hot-water variant
    EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
    f.ButtonCancel->click();
  }
  struct Fall {
    bool kombi;
    QLineEdit* TFormPrjAssistent::*feld;
    double plus;
    int dezimalen;
  };
  for (const Fall& c : {Fall{false, &TFormPrjAssistent::EditKollA, 2.0, 2},
                        Fall{false, &TFormPrjAssistent::EditSpVol, 100.0, 0},
                        Fall{true, &TFormPrjAssistent::EditKollA_hz, 2.0, 2}}) {
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    QLineEdit* feld = f.*c.feld;
    SCOPED_TRACE(feld->objectName().toStdString());
    w.ZurTWWAuslegung(c.kombi);
    if (c.kombi) f.BitBtnForward->click();
    const double wert = FeldWert(feld) + c.plus;
    feld->setText(FeldText(wert, c.dezimalen));
    f.ButtonOK->click();
    ASSERT_TRUE(f.isVisible());
    const PlantState& p = G().plant;
    EXPECT_NEAR(feld == f.EditSpVol ? p.Speicher1vol : p.KollektorFlaeche, wert, 1e-3);
    EXPECT_EQ(feld->text(), FeldText(wert, c.dezimalen));
    EXPECT_FALSE(AreaNotInRing(f.Dim(), p.KollektorFlaeche));  // its variant ran
    f.ButtonOK->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_NEAR(feld == f.EditSpVol ? p.Speicher1vol : p.KollektorFlaeche, wert, 1e-3);
  }
}

// A typed area or store takes what the project file takes (up to 100 000 m² and 10 000 000 l):
// a large plant the program stores can be typed and runs; beyond, the maximum's message
// puts back the figure in force.
TEST(FormPrjAssistent, TypedAreaAndStoreTakeTheProjectFilesBounds) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurTWWAuslegung();
  const struct {
    QLineEdit* feld;
    const char* eingabe;
    const char* meldung;  // nullptr: taken and run
  } faelle[] = {
      {f.EditSpVol, "200000", nullptr},
      {f.EditKollA, "20000,00", nullptr},
      {f.EditKollA, "100000,01", "maximal zulässiger Wert: 100000"},
      {f.EditSpVol, "10000001", "maximal zulässiger Wert: 10000000"},
      {f.EditKollA, "-1", "minimal erforderlicher Wert: 0,00"},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.feld->objectName().toStdString() + " " + c.eingabe);
    w.app.msgs->shown.clear();
    const PlantState vorher = G().plant;
    c.feld->setText(c.eingabe);
    f.ButtonOK->click();  // runs the typed figure and stays
    ASSERT_TRUE(f.isVisible());
    const PlantState& p = G().plant;
    const float wert = c.feld == f.EditSpVol ? p.Speicher1vol : p.KollektorFlaeche;
    if (c.meldung) {
      EXPECT_TRUE(w.app.msgs->Contains(c.meldung)) << w.app.msgs->All();
      EXPECT_EQ(wert, c.feld == f.EditSpVol ? vorher.Speicher1vol : vorher.KollektorFlaeche);
      EXPECT_EQ(c.feld->text(), c.feld == f.EditSpVol ? FeldText(wert, 0) : FeldText(wert, 2));
    } else {
      EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
      EXPECT_EQ(c.feld->text(), c.eingabe);
      EXPECT_FLOAT_EQ(wert, static_cast<float>(FeldWert(c.feld)));
      EXPECT_FALSE(AreaNotInRing(f.Dim(), p.KollektorFlaeche));  // its variant ran
    }
  }
  f.ButtonOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(G().plant.KollektorFlaeche, 20000.0f);
  EXPECT_FLOAT_EQ(G().plant.Speicher1vol, 200000.0f);
}

// No area at all passes the field, as the project file takes it; the run's start check says
// why it cannot run, and no OK is offered for it.
TEST(FormPrjAssistent, ATypedAreaOfNoneIsRefusedByTheRunsStartCheck) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurTWWAuslegung();
  f.EditKollA->setText("0");
  f.ButtonOK->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(w.app.msgs->Contains("Die Kollektorfläche ist 0")) << w.app.msgs->All();
  EXPECT_FALSE(f.ButtonOK->isVisible());
  f.ButtonCancel->click();
}

// F1 on the demand page, the package page and the two sizing pages opens their section of the
// wizard's help page, through the wizard the tool button opens.
TEST(FormPrjAssistent, F1OpensTheSectionOfThePageShown) {
  AssistentWelt w;
  Hauptmenu& h = *w.app.window;
  VerbindeFenster(h);
  h.show();
  std::vector<std::string> seiten;
  test::WhenModal([&seiten](QWidget* d) {
    auto& f = *static_cast<TFormPrjAssistent*>(d);
    const auto f1 = [&seiten, &f] {
      QWidget* fokus = f.focusWidget() ? f.focusWidget() : &f;
      test::Key(fokus, Qt::Key_F1);
      seiten.push_back(HilfeFensterOffen() ? HilfeFensterOffen()->AktuelleSeite() : std::string());
    };
    f1();                           // Start, the project name
    f.BitBtnForward->click();
    f.BitBtnForward->click();
    f.CheckBoxSolarKombi->setChecked(true);
    f.EditQheiz->setText("9000");
    f1();                           // Wärmebedarf, the litres
    f.BitBtnPakete->click();
    f1();                           // Pakete, the grid
    f.SpeedButtonAlleK->setFocus(Qt::TabFocusReason);
    f1();
    f.BitBtnBackward->click();
    f.BitBtnForward->click();
    f1();                           // Dim TWW, the focus on "weiter"
    f.EditKollA->setFocus();
    f1();
    f.BitBtnForward->click();
    f1();                           // Dim Solares Heizen, the focus on OK
    f.reject();
  });
  SchreibePaketDatei(G());
  InitSolPakete(G().cat, PaketDateiPfad(G()));
  h.findChild<QToolButton*>("SpeedButtonAssistent")->click();
  EXPECT_EQ(seiten, (std::vector<std::string>{"de/assistent.htm", "de/assistent.htm#waermebedarf",
                                              "de/assistent.htm#pakete", "de/assistent.htm#pakete",
                                              "de/assistent.htm#auslegung", "de/assistent.htm#auslegung",
                                              "de/assistent.htm#auslegung"}));
  if (HilfeFensterOffen()) HilfeFensterOffen()->close();
}


// The fields a user fills on the page in front, in the order Tab takes them.
std::vector<QLineEdit*> FelderDerSeite(TFormPrjAssistent& f) {
  std::vector<QLineEdit*> felder;
  QWidget* seite = f.PageControl1->currentWidget();
  for (QWidget* x = f.nextInFocusChain(); x && x != &f; x = x->nextInFocusChain())
    if (auto* e = qobject_cast<QLineEdit*>(x);
        e && seite->isAncestorOf(e) && e->isVisible() && e->isEnabled() && !e->isReadOnly())
      felder.push_back(e);
  return felder;
}

// Enter in the last field of each page the user fills reaches "weiter" (OK where "weiter" leads
// nowhere), never Cancel or an arrow beside the field, and a second Enter presses it; Enter in
// the other fields goes on to the next control. Pages and fields come from the widget tree.
TEST(FormPrjAssistent, EnterFromEachPagesLastFieldReachesWeiter) {
  for (const bool kombi : {false, true}) {
    SCOPED_TRACE(kombi ? "combi" : "hot water");
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    w.Zeige();
    std::vector<std::string> seiten;
    while (f.isVisible() && seiten.size() < 8) {
      QWidget* seite = f.PageControl1->currentWidget();
      seiten.push_back(seite->objectName().toStdString());
      SCOPED_TRACE(seiten.back());
      if (seite == f.TabSheetQbedarf && f.CheckBoxSolarKombi->isChecked() != kombi) f.CheckBoxSolarKombi->click();
      const std::vector<QLineEdit*> felder = FelderDerSeite(f);
      ASSERT_FALSE(felder.empty());
      // Through the fields before the last one Enter stays on the page.
      felder.front()->setFocus(Qt::MouseFocusReason);
      for (std::size_t i = 0; i + 1 < felder.size() && seite != f.TabSheetDimTWW; ++i) {
        int tasten = 0;
        while (QApplication::focusWidget() != felder[i + 1] && tasten++ < 3) {
          ASSERT_TRUE(seite->isAncestorOf(QApplication::focusWidget())) << i;
          Taste(Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::focusWidget(), felder[i + 1]);
      }
      felder.back()->setFocus(Qt::MouseFocusReason);
      Taste(Qt::Key_Return);
      QPushButton* ziel = f.BitBtnForward->isEnabled() ? f.BitBtnForward : f.ButtonOK;
      ASSERT_EQ(QApplication::focusWidget(), ziel) << QApplication::focusWidget()->objectName().toStdString();
      EXPECT_EQ(f.PageControl1->currentWidget(), seite);
      Taste(Qt::Key_Return);
      if (ziel == f.ButtonOK) break;
      EXPECT_NE(f.PageControl1->currentWidget(), seite);
    }
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(seiten.size(), kombi ? 5u : 4u);
    EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
  }
}

// The area arrows step from the area the field holds, typed and not yet run, on both sizing
// pages: Up from a typed 20 m² is one module above it.
TEST(FormPrjAssistent, TheAreaArrowsStepFromTheField) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  const float modul = ModulFlaecheOderEins(G().cat.Kollektoren[1].ModulFlaeche);
  w.ZurTWWAuslegung(true);
  for (QLineEdit* feld : {f.EditKollA, f.EditKollA_hz}) {
    SCOPED_TRACE(feld->objectName().toStdString());
    if (feld == f.EditKollA_hz) f.BitBtnForward->click();
    ASSERT_TRUE(feld->isVisible());
    const struct {
      const char* getippt;
      int taste;
      float von;
    } faelle[] = {{"20", Qt::Key_Up, 20.0f}, {"20,3", Qt::Key_Down, 20.3f}};
    for (const auto& c : faelle) {
      SCOPED_TRACE(c.getippt);
      TippeIns(feld, c.getippt);
      Taste(c.taste);
      const float a = StepModuleArea(c.taste == Qt::Key_Up, c.von, modul).Flaeche;
      EXPECT_EQ(feld->text(), FeldText(a, 2));
      EXPECT_NEAR(G().plant.KollektorFlaeche, a, 1e-4);
      EXPECT_FALSE(AreaNotInRing(f.Dim(), a));  // its variant ran
      EXPECT_TRUE(feld->hasFocus());
    }
  }
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
  f.ButtonCancel->click();
}

// After a package design whose runs were refused, a store step whose run is refused too keeps
// the stepped volume in the field and the plant, with no figures, and the next step goes on
// from it.
TEST(FormPrjAssistent, ARefusedStoreStepKeepsItsVolumeForTheNext) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurPaketSeite();
  const StillerLauf echt = f.Lauf;
  f.Lauf = kVerweigert;
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  ASSERT_EQ(f.LabelDeckrateWert->text(), "– %");
  const PlantState& p = G().plant;
  float v = p.Speicher1vol;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const float erwartet = SpeicherSchritt(v, false, p.KollektorFlaeche, p.KollVRK);
    ASSERT_LT(erwartet, v);
    f.EditSpVol->setFocus(Qt::MouseFocusReason);
    Taste(Qt::Key_Down);
    EXPECT_FLOAT_EQ(p.Speicher1vol, erwartet);
    EXPECT_EQ(f.EditSpVol->text(), FeldText(erwartet, 0));
    EXPECT_EQ(f.LabelDeckrateWert->text(), "– %");
    EXPECT_EQ(f.LabelStatus->text(), kNichtGerechnet);
    EXPECT_EQ(Gezeichnet(f.ImageJahreskurve), 0);
    v = erwartet;
  }
  f.Lauf = echt;
  f.SpeedButtonup2->click();
  EXPECT_FLOAT_EQ(p.Speicher1vol, SpeicherSchritt(v, true, p.KollektorFlaeche, p.KollVRK));
  EXPECT_NE(f.LabelDeckrateWert->text(), "– %");
  f.ButtonCancel->click();
}

// A stored heating limit below the location's lowest is raised to it on the demand page with
// the minimum's message, whether the combi box is ticked (a combi project) or not.
TEST(FormPrjAssistent, AStoredHeatingLimitBelowTheLowestIsRaisedWithItsMessage) {
  for (const std::uint8_t typ : {1, 6}) {
    SCOPED_TRACE(static_cast<int>(typ));
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    G().plant.AnlagenTypNr = typ;
    const int min = CalcMinAussenTemp(G().weather) + 10;
    G().plant.Heizgrenztemp = static_cast<float>(min - 6);
    w.Zeige();
    f.BitBtnForward->click();
    f.BitBtnForward->click();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
    EXPECT_EQ(f.CheckBoxSolarKombi->isChecked(), typ == 6);
    EXPECT_EQ(f.EditThzgrz->text(), QString::number(min));
    ASSERT_EQ(w.app.msgs->shown.size(), 1u) << w.app.msgs->All();
    EXPECT_EQ(w.app.msgs->shown[0].text, "minimal erforderlicher Wert: " + std::to_string(min));
    f.ButtonCancel->click();
  }
}

// A heating limit the user never touched goes into the design as stored, 30 °C too; entered
// and left, the field's check holds (25 °C at most).
TEST(FormPrjAssistent, AStoredHeatingLimitTheUserDidNotTouchStays) {
  const struct {
    bool betreten;
    float danach;
    const char* meldung;  // nullptr: none
  } faelle[] = {{false, 30.0f, nullptr}, {true, 25.0f, "maximal zulässiger Wert: 25"}};
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.betreten ? "entered and left" : "untouched");
    AssistentWelt w;
    TFormPrjAssistent& f = *w.f;
    G().plant.Heizgrenztemp = 30.0f;
    w.ZurBedarfsSeite(true);
    EXPECT_EQ(f.EditThzgrz->text(), "30");
    if (c.betreten) {
      f.EditThzgrz->setFocus(Qt::MouseFocusReason);
      Taste(Qt::Key_Tab);
    }
    f.BitBtnForward->click();
    f.BitBtnForward->click();
    ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
    EXPECT_FLOAT_EQ(G().plant.Heizgrenztemp, c.danach);
    if (c.meldung) {
      EXPECT_TRUE(w.app.msgs->Contains(c.meldung)) << w.app.msgs->All();
      EXPECT_EQ(w.app.msgs->shown.size(), 1u) << w.app.msgs->All();
    } else {
      EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
    }
    f.ButtonCancel->click();
  }
}

// A combi road given up on the heating page leaves the project's own heating figures to the
// hot-water plant sized afterwards, as Back from a package leaves its stores.
TEST(FormPrjAssistent, BackFromTheHeatingPageGivesTheProjectsHeatingBack) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  const PlantState vorher = G().plant;
  w.ZurTWWAuslegung(true);
  f.BitBtnBackward->click();
  TippeIns(f.EditQheiz, "100000000");  // the bound, where a float shows 99999997952 Wh
  for (int seite = 0; seite < 2; ++seite) f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimSolHeiz);
  ASSERT_FLOAT_EQ(G().plant.Heizwaermebedarf, 1e11f);
  f.BitBtnBackward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  f.CheckBoxSolarKombi->click();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  f.ButtonOK->click();
  ASSERT_EQ(f.result(), QDialog::Accepted);
  const PlantState& p = G().plant;
  EXPECT_EQ(p.AnlagenTypNr, 1);
  EXPECT_EQ(p.SpeicherAnz, vorher.SpeicherAnz);
  for (float PlantState::*wert : {&PlantState::Heizwaermebedarf, &PlantState::HeizQnorm, &PlantState::Heizgrenztemp,
                                  &PlantState::Speicher2vol})
    EXPECT_EQ(p.*wert, vorher.*wert);
}

// "Summe" is the hot water's kWh a year and the heating demand summed and shown exactly, also
// at the heating demand's bound: 3820 + 100000000.
TEST(FormPrjAssistent, TheSumIsExact) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurBedarfsSeite(true);
  TippeIns(f.EditTWW_Liter, "200");  // 200 l at 55 °C: 10,47 kWh a day, 3820 a year
  TippeIns(f.EditQheiz, "100000000");
  EXPECT_EQ(f.EditTWWkWhJahr->text(), "3820");
  EXPECT_EQ(f.EditQsumme->text(), "100003820");
  TippeIns(f.EditQheiz, "9000");
  EXPECT_EQ(f.EditQsumme->text(), "12820");
  f.ButtonCancel->click();
}

// While a sizing page's first run is under way it shows no figures of an earlier visit (a
// package's area, store and fraction).
TEST(FormPrjAssistent, TheFirstRunShowsNoFiguresOfAnEarlierVisit) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  w.ZurPaketSeite();
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  ASSERT_FALSE(f.LabelSpN->text().isEmpty());  // the package's store
  f.BitBtnBackward->click();
  const StillerLauf echt = f.Lauf;
  std::vector<QString> waehrend;
  f.Lauf = [&](TavState& g) {
    if (waehrend.empty())
      for (const QString& t : {f.EditKollA->text(), f.EditSpVol->text(), f.LabelSpN->text(),
                               f.LabelDeckrateWert->text(), f.LabelModAnz->text()})
        waehrend.push_back(t);
    return kVerweigert(g);
  };
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  for (const QString& t : waehrend) EXPECT_TRUE(t.isEmpty()) << t.toStdString();
  EXPECT_EQ(f.LabelDeckrateWert->text(), "– %");
  EXPECT_TRUE(f.LabelSpN->text().isEmpty());
  f.Lauf = echt;
  f.ButtonCancel->click();
}

// A check on leaving runs only for a field the user entered: not when a page change moves the
// focus out of a typed field or into a field holding the project's own value beyond its
// bound. "weiter" then checks what the user changed, and only that.
TEST(FormPrjAssistent, AFocusTheProgramMovesChecksNothing) {
  AssistentWelt w;
  TFormPrjAssistent& f = *w.f;
  G().plant.Warmwasserverbrauch = 20000.0f * 45.0f * 4.1868f / 3.6f;  // 20 000 litres a day
  w.ZurBedarfsSeite(true);
  TippeIns(f.EditKAfaktor, "5");
  f.BitBtnBackward->click();  // as its accelerator presses it: the focus stays in the field
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sKollektor);
  f.BitBtnForward->click();
  ASSERT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  ASSERT_TRUE(f.EditTWW_Liter->hasFocus());  // put there by the page
  EXPECT_EQ(f.EditTWW_Liter->text(), "20000");
  Taste(Qt::Key_Tab);
  EXPECT_EQ(f.EditTWW_Liter->text(), "20000");
  EXPECT_TRUE(w.app.msgs->shown.empty()) << w.app.msgs->All();
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sQbedarf);
  EXPECT_TRUE(w.app.msgs->Contains("maximal zulässiger Wert: 3,0")) << w.app.msgs->All();
  EXPECT_EQ(w.app.msgs->shown.size(), 1u) << w.app.msgs->All();
  EXPECT_EQ(f.EditKAfaktor->text(), "3,0");
  f.BitBtnForward->click();
  EXPECT_EQ(w.Seite(), TFormPrjAssistent::sDimTWW);
  f.ButtonCancel->click();
}

}  // namespace
}  // namespace tav
