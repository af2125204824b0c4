// The plant dialog: OK without edits keeps every plant variable for every plant type and variant,
// Cancel restores everything (the modified flag too), the field checks, what each plant type shows,
// the heating circuit a load and the dialog give, the hot-water units, the pool season, the
// circulation grid, the savings bars, the heating-demand check, the load-profile commands, the
// page a later showing opens on, a grab of every page for three plant types, and year runs of
// plants set in the dialog (untouched, saved and loaded, without heating demand).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/AnlageGrafik.h"
#include "planning/AnlageRechnen.h"
#include "app/Befehle.h"
#include "app/FormAnlage.h"
#include "app/ProjektDialoge.h"
#include "app/FormVerzWechsel.h"
#include "catalogues/Kollektoren.h"
#include "catalogues/Rohre.h"
#include "catalogues/test_orte_hilfen.h"
#include "catalogues/ui/FormKollektor.h"
#include "catalogues/ui/FormKollektorEdit.h"
#include "catalogues/ui/FormOrt.h"
#include "catalogues/ui/FormOrtTeile.h"
#include "location/Orte.h"
#include "project/ProjektDatei.h"
#include "project/ProjektLaden.h"
#include "project/test_projekt_fixture.h"
#include "foundation/ui/SysUtilsQt.h"
#include "catalogues/Energie.h"
#include "catalogues/ui/FormEnerEdit.h"
#include "catalogues/ui/FormProfilEdit.h"
#include "catalogues/Profile.h"
#include "support/Schreibschutz.h"
#include "foundation/StatusSink.h"
#include "foundation/TavVar.h"
#include "foundation/ui/FeldTasten.h"
#include "foundation/ui/ModalDriver.h"
#include "foundation/ui/ResBitmap.h"
#include "simulation/DayDriver.h"
#include "simulation/PlantParams.h"
#include "simulation/SimFixture.h"
#include "simulation/SimRun.h"
#include "simulation/WerteBereiche.h"
#include "simulation/ui/SimCommands.h"
#include "tests/app/AppFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/gui/GrabScreen.h"
#include "support/gui/SeitenTasten.h"

namespace tav {
namespace {

using test::ScopedMessages;
using test::TempDir;
using test::WhenModal;

// A user's click: the left button pressed and released at p (a little inside the left edge,
// where a radio button's circle and a push button's face are, unless given).
void Klick(QWidget* w, std::optional<QPoint> p = std::nullopt) {
  const QPointF an = p ? QPointF(*p) : QPointF(std::min(8, w->width() / 2), w->height() / 2);
  // The focus a real click gives (Qt gives it only for events from the window system).
  if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, an, w->mapToGlobal(an), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// The dialog made the active window, as the desktop makes a new one: clicks then give focus.
void Aktiviere(QWidget* d) {
  d->activateWindow();
  QApplication::processEvents();
}

// Every plant the dialog offers, from its own buttons: each visible type button clicked, and
// where the type shows the combi store kinds each kind clicked too; `tu` gets the buttons
// (kind null for none) with the plant set.
void JedeAngeboteneAnlage(TFormAnlage& form, const std::function<void(QRadioButton*, QRadioButton*)>& tu) {
  form.Fuelle();
  for (QRadioButton* b : form.GroupBoxATyp->findChildren<QRadioButton*>()) {
    if (b->isHidden()) continue;
    b->click();
    if (form.RadioGroupKombiPS->isHidden()) {
      tu(b, nullptr);
      continue;
    }
    for (QRadioButton* k : form.KombiItems) {
      k->click();
      tu(b, k);
    }
  }
}

// A page's tab clicked.
void KlickSeite(QTabWidget* seiten, QWidget* seite) {
  Klick(seiten->tabBar(), seiten->tabBar()->tabRect(seiten->indexOf(seite)).center());
}

// A key pressed and released on the widget with the focus.
void Taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {}) {
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr);
  for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, key, mod, text);
    QApplication::sendEvent(w, &e);
  }
}

// Clicks into a field, selects what it holds (Ctrl+A) and types a number over it.
void TippeIn(QLineEdit* e, const QString& zahl) {
  Klick(e);
  ASSERT_EQ(QApplication::focusWidget(), e) << e->objectName().toStdString();
  Taste(Qt::Key_A, Qt::ControlModifier);
  for (QChar c : zahl)
    Taste(c.isDigit() ? Qt::Key_0 + c.digitValue() : c == ',' ? Qt::Key_Comma : Qt::Key_Minus, Qt::NoModifier, QString(c));
}

TProfil Profil(const std::string& name) {
  TProfil p;
  p.Name = name;
  for (int h = 1; h <= 12; ++h) p.Vormittag[static_cast<std::size_t>(h)] = h <= 4 ? 5 : 4;  // 20 + 32
  for (int h = 1; h <= 12; ++h) p.Nachmittag[static_cast<std::size_t>(h)] = 4;            // 48
  return p;
}

// A temporary data folder with three profiles and the built-in energy carriers, a temperate
// location and a plant of the given type with values that pass every field check.
class Anlage : public ::testing::Test {
 protected:
  void SetUp() override {
    TavState& g = G();
    g = TavState{};
    g.folders.DatenDir = dir.path().string() + "/";
    g.cat.ProfilAnzahl = 3;
    g.cat.Profile[1] = Profil("Einfamilienhaus");
    g.cat.Profile[2] = Profil("Mehrfamilienhaus");
    g.cat.Profile[3] = Profil("Pension");
    const auto energie = BuiltInEnergie();
    g.cat.EnergieAnzahl = static_cast<int>(energie.size());
    for (std::size_t i = 0; i < energie.size(); ++i) g.cat.Energietraeger[i + 1] = energie[i];
    g.cat.EnergieGeladen = true;
    const float monate[] = {0.0f, -1, 0, 4, 8, 13, 16, 18, 17, 14, 9, 4, 0};
    for (int m = 1; m <= 12; ++m) g.loc.LuftTempMonat[static_cast<std::size_t>(m)] = monate[m];
    g.loc.LuftTempMonat[0] = monate[12];
    g.loc.LuftTempMonat[13] = monate[1];
  }

  static void SetzeAnlage(int typ) {
    PlantState& p = G().plant;
    p.AnlagenTypNr = 1;
    p.Kaltwassertemp = 10;
    p.Warmwassertemp = 45;
    p.Minimaltemp = 42;
    p.Maximaltemp = 80;
    p.Maximaltemp2 = 75;
    p.MaxTempWinter = 60;
    p.Heizgrenztemp = 15;
    p.Warmwasserverbrauch = 9301.7f;
    p.FWEnennleistung = 30123.0f;
    p.FWEdTmin = 8;
    p.Speicher1vol = 301;
    p.Speicher2vol = 199;
    p.SpeicherkWert = 0.33f;
    p.HeizQnorm = 4700;  // the design of the annual demand below in this climate: the check keeps it
    p.HeizTnorm = -12;
    p.HeizTvor100 = 55;
    p.HeizTrck100 = 40;
    p.Heizwaermebedarf = 12345678.0f;
    p.Heiztauscherleistung = 5000;
    p.HeiztauscherDeltaT = 10;
    p.Heiztemp = 30;
    p.Zirkulation = true;
    p.ZiZeiten[5] = p.ZiZeiten[60] = true;
    p.ZiLaenge = 12.34f;
    p.PoolTemp = 24;
    p.PoolVol = 40.25f;
    p.PoolSpminTemp = 30;
    p.PoolStart = 120;
    p.PoolEnde = 250;
    p.Zapfprofil = "Mehrfamilienhaus";
    p.ProfilNr = 2;
    SelectEnergie(G(), 2);
    SetAnlgParam(p, typ);
  }

  TempDir dir;
};

struct Variante {
  const char* name;
  int typ;
  std::function<void(PlantState&)> setze;
};

std::vector<Variante> AlleVarianten() {
  std::vector<Variante> v;
  for (int biv : {0, 1, 2, 3, 4})
    v.push_back({"Typ1-Biv", 1, [biv](PlantState& p) { p.BivSpTyp = static_cast<std::uint8_t>(biv); p.Pool = biv == 0; p.AntiLegionella = biv == 2; }});
  v.push_back({"Typ2", 2, [](PlantState&) {}});
  v.push_back({"Typ3", 3, [](PlantState&) {}});
  v.push_back({"Typ4", 4, [](PlantState& p) { p.AntiLegionella = true; p.LFTkreis = true; }});
  for (int k : {13, 14}) v.push_back({"Typ5-Kaskade", 5, [k](PlantState& p) { p.KaskadeTyp = static_cast<std::uint8_t>(k); }});
  for (int k : {5, 10, 11, 12})
    v.push_back({"Typ6-Kombi", 6, [k](PlantState& p) {
                   p.KombiSpTyp = static_cast<std::uint8_t>(k);
                   p.HeizkreisTyp = k == 12 ? 5 : 2;
                   p.Pool = k != 12;
                 }});
  // Types 7 and 8 on the circuit their type gives (no window offers another).
  for (bool lowFlow : {false, true}) v.push_back({"Typ7", 7, [lowFlow](PlantState& p) { p.LFTkreis = lowFlow; }});
  for (bool pool : {false, true}) v.push_back({"Typ8", 8, [pool](PlantState& p) { p.Pool = pool; }});
  return v;
}

TEST_F(Anlage, OkWithoutEditsKeepsEveryPlantVariable) {
  TFormAnlage form;
  for (const Variante& v : AlleVarianten()) {
    SetzeAnlage(v.typ);
    v.setze(G().plant);
    G().run.ProjektGeaendert = false;
    const auto vorher = PlantZeilen(G().plant);
    ScopedMessages msgs;
    WhenModal([](QWidget* d) { test::Click(d, "ButtonOK"); });
    EXPECT_EQ(form.Zeige(), 1) << v.name;
    EXPECT_EQ(PlantZeilen(G().plant), vorher) << v.name << " typ " << v.typ;
    EXPECT_FALSE(G().run.ProjektGeaendert) << v.name;
    EXPECT_FALSE(form.AnlageGeaendert) << v.name;
    EXPECT_TRUE(msgs->shown.empty()) << v.name << ": " << msgs->All();
  }
}

TEST_F(Anlage, CancelAfterTypeChangesAndOptionClicksRestoresEverything) {
  TFormAnlage form;
  for (bool flag : {false, true}) {
    SetzeAnlage(1);
    G().plant.Pool = true;
    G().run.ProjektGeaendert = flag;
    const auto vorher = PlantZeilen(G().plant);
    ScopedMessages msgs;
    WhenModal([](QWidget* d) {
      auto* f = static_cast<TFormAnlage*>(d);
      f->CheckBoxElektro->click();  // unchecks pool, stores BivSpTyp 1
      EXPECT_EQ(G().plant.BivSpTyp, 1);
      EXPECT_FALSE(G().plant.Pool);
      f->RadioButtonA6->click();
      EXPECT_EQ(G().plant.AnlagenTypNr, 6);
      f->KombiItems[2]->click();
      EXPECT_EQ(G().plant.HeizkreisTyp, 5);
      f->RadioButtonA5->click();
      f->KaskadeItems[1]->click();
      EXPECT_EQ(G().plant.KaskadeTyp, 14);
      f->CheckBoxAntiLeg->click();
      f->Edit2->setText("55");
      f->ButtonCancel->click();
    });
    EXPECT_EQ(form.Zeige(), 2);
    EXPECT_EQ(PlantZeilen(G().plant), vorher);
    EXPECT_EQ(G().run.ProjektGeaendert, flag);
  }
}

TEST_F(Anlage, ClickingTheTypeInUseChangesNothing) {
  TFormAnlage form;
  for (auto [typ, knopf] : {std::pair{7, "RadioButtonA7"}, {1, "RadioButtonA1"}}) {
    SetzeAnlage(typ);
    G().plant.HeizkreisTyp = 3;  // the dialog gives the type's own
    if (typ == 1) G().plant.BivSpTyp = 3;
    form.Fuelle();
    const auto vorher = PlantZeilen(G().plant);
    form.findChild<QRadioButton*>(knopf)->click();
    EXPECT_EQ(PlantZeilen(G().plant), vorher) << typ;
  }
  // Type 1's sub-type 3 survives a trip to another type and back only as the user chooses.
  SetzeAnlage(1);
  G().plant.BivSpTyp = 3;
  form.Fuelle();
  EXPECT_TRUE(form.RadioButtonA1->isChecked());
  EXPECT_FALSE(form.RadioButtonA3->isChecked());
  form.RadioButtonA8->click();
  EXPECT_EQ(G().plant.AnlagenTypNr, 8);
  EXPECT_FLOAT_EQ(G().plant.Kaltwassertemp, 10.0f);
}

TEST_F(Anlage, LeavingAFieldChecksItUnlessTowardsCancelAndEnterMovesOn) {
  SetzeAnlage(1);
  TFormAnlage form;
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    QApplication::processEvents();
    f->Edit1->setFocus();
    f->Edit1->setText("0");
    f->ButtonCancel->setFocus();  // towards Cancel: no check
    EXPECT_EQ(f->Edit1->text(), "0");
    f->Edit1->setFocus();
    test::Key(f->Edit1, Qt::Key_Return);  // Enter: the next field, after the check
    EXPECT_EQ(f->Edit1->text(), "1");
    f->Edit8->setFocus();
    f->Edit8->setText("2");
    f->ButtonCancel->setFocus();  // the volume check always runs
    EXPECT_EQ(f->Edit8->text(), "5");
    f->ButtonCancel->click();
  });
  EXPECT_EQ(form.Zeige(), 2);
  ASSERT_EQ(msgs->shown.size(), 2u) << msgs->All();
  EXPECT_EQ(msgs->shown[0].text, "Kaltwasser zu niedrig");
  EXPECT_EQ(msgs->shown[1].text, "minimal erforderlicher Wert: 5 Liter");
}

// Escape goes to Cancel and leaves the dialog open, from the focus it opens with (OK) as from
// a field, a check box or a page's tab; a second Escape cancels (the plant as it was).
TEST_F(Anlage, EscapeGoesToCancelASecondEscapeCancels) {
  SetzeAnlage(4);
  const auto vorher = PlantZeilen(G().plant);
  TFormAnlage form;
  ScopedMessages msgs;
  const struct {
    const char* wo;
    std::function<QWidget*(TFormAnlage*)> fokus;  // null: the focus the dialog opens with
  } faelle[] = {
      {"opening focus", nullptr},
      {"field", [](TFormAnlage* f) { f->PageControl1->setCurrentWidget(f->TabSheet2); return f->Edit2; }},
      {"check box", [](TFormAnlage* f) { return f->CheckBoxAntiLeg; }},
      {"tab bar", [](TFormAnlage* f) { return f->PageControl1->tabBar(); }},
  };
  for (const auto& fall : faelle) {
    bool offen = false, cancelFokus = false;
    QString vorEscape;
    WhenModal([&](QWidget* d) {
      auto* f = static_cast<TFormAnlage*>(d);
      f->activateWindow();
      f->RadioButtonA7->click();
      QApplication::processEvents();
      if (fall.fokus) fall.fokus(f)->setFocus();
      QWidget* fokus = QApplication::focusWidget();
      vorEscape = fokus ? fokus->objectName() : QString();
      if (fokus) test::Key(fokus, Qt::Key_Escape);
      offen = f->isVisible();
      cancelFokus = f->ButtonCancel->hasFocus();
      test::Key(f->ButtonCancel, Qt::Key_Escape);
      if (f->isVisible()) f->done(1);
    });
    EXPECT_EQ(form.Zeige(), 2) << fall.wo;
    if (!fall.fokus) {
      EXPECT_EQ(vorEscape, "ButtonOK");
    }
    EXPECT_TRUE(offen) << fall.wo;
    EXPECT_TRUE(cancelFokus) << fall.wo;
    EXPECT_EQ(PlantZeilen(G().plant), vorher) << fall.wo;
  }

  // The data-folder dialog alike: Enter in the folder field moves on, Escape goes to Cancel,
  // Enter there cancels without switching folders.
  test::FakeDienste dienste;
  TFormVerzWechsel verz(G(), dienste);
  const std::string ordner = G().folders.DatenDir;
  bool weiter = false;
  bool cancelFokus = false;
  WhenModal([&](QWidget* d) {
    d->activateWindow();
    QApplication::processEvents();
    verz.EditNeuVerz->setFocus();
    test::Key(verz.EditNeuVerz, Qt::Key_Return);
    weiter = d->isVisible() && !verz.EditNeuVerz->hasFocus();
    test::Key(verz.EditNeuVerz, Qt::Key_Escape);
    cancelFokus = verz.ButtonCancel->hasFocus();
    test::Key(verz.ButtonCancel, Qt::Key_Return);
    if (d->isVisible()) verz.done(2);
  });
  EXPECT_EQ(verz.exec(), 2);
  EXPECT_TRUE(weiter);
  EXPECT_TRUE(cancelFokus);
  EXPECT_EQ(G().folders.DatenDir, ordner);
}

// What the location and collector dialogs open on: three locations, the built-in collectors
// and pipes, the first location and collector chosen.
void KatalogeDerDialoge(TavState& s, StatusSink& status, OrtUmgebung& env) {
  for (int i = 1; i <= 3; ++i) s.cat.Orte[static_cast<std::size_t>(i)] = test::BeispielOrt("Stadt " + std::to_string(i));
  s.cat.OrtAnzahl = 3;
  InitKollektoren(s, status);
  InitRohre(s, status);
  s.plant.RohrTyp = "*init*";
  ReadRohre(s, status);
  s.plant.OrtNr = 1;
  SelectOrt(s, 1, env);
  SelectKollektor(s, 1);
}

// The dialogs that keep their place in AFPos open exactly where they were closed (the plant
// dialog once crept down by its title bar at every opening), the catalogue dialogs and their
// editors as well (they once kept no place, and their first opening stood apart from the
// later ones); without a stored place the first opening lands where the next one does, over
// the main window; a place off the screen comes back onto it.
TEST_F(Anlage, DialogsOpenWhereTheyWereClosedAndComeBackOntoTheScreen) {
  SetzeAnlage(1);
  test::FakeDienste dienste;
  TFormAnlage anlage;
  TFormVerzWechsel verz(G(), dienste);
  // The catalogue dialogs on a data folder of their own with locations and collectors.
  test::OrteFixture k;
  KatalogeDerDialoge(k.s(), k.status, k.env);
  TFormOrt ort(k.s(), k.synthese);
  TFormKollektor koll(k.s(), k.status);
  TFormOrtEdit ortEdit(k.s(), k.status);
  TFormKollektorEdit kollEdit(k.s(), k.status);
  const struct {
    const char* name;
    QDialog* form;
    TFensterPos& platz;
    bool speichert;  // writes its place back when it closes
    std::function<void()> zeige;
  } faelle[] = {
      {"FormAnlage", &anlage, G().settings.AFPos, true, [&] { anlage.Zeige(); }},
      {"FormVerzWechsel", &verz, G().settings.AFPos, false, [&] { verz.exec(); }},
      {"FormOrt", &ort, k.s().settings.AFPos, true, [&] { ort.Zeige(false, false); }},
      {"FormKollektor", &koll, k.s().settings.AFPos, true, [&] { koll.Zeige(); }},
      {"FormOrtEdit", &ortEdit, k.s().settings.AFPos, true, [&] { ortEdit.Bearbeite(1); }},
      {"FormKollektorEdit", &kollEdit, k.s().settings.AFPos, true, [&] { kollEdit.Bearbeite(1); }},
  };
  const QRect bereich = QGuiApplication::primaryScreen()->availableGeometry();
  for (const auto& fall : faelle) {
    fall.platz = TFensterPos{false, 0, 0, 0, 0};
    // A place where the dialog fits on the (small) test screen.
    fall.platz.Links = static_cast<std::int16_t>(bereich.left() + 3);
    fall.platz.Oben = static_cast<std::int16_t>(bereich.top() + 4);
    // Where the dialog can stand there: a dialog wider than the small test screen moves
    // onto it, and from then on stays where it is put.
    QPoint ort(fall.platz.Links, fall.platz.Oben);
    for (int mal = 0; mal < 3; ++mal) {
      QPoint offen;
      WhenModal([&](QWidget* d) {
        offen = d->pos();
        if (mal == 0) ort = OntoScreen(QRect(ort, d->frameGeometry().size())).topLeft();
        static_cast<QDialog*>(d)->reject();
      });
      fall.zeige();
      EXPECT_EQ(offen, ort) << fall.name << " opening " << mal;
      if (fall.speichert) {
        EXPECT_EQ(QPoint(fall.platz.Links, fall.platz.Oben), ort) << fall.name;
        EXPECT_EQ(fall.platz.Breite, fall.form->width()) << fall.name;
      }
    }
    // A place left on a screen that is gone: pulled back whole onto this one.
    fall.platz.Links = 9000;
    fall.platz.Oben = -4000;
    QRect lage;
    WhenModal([&](QWidget* d) {
      lage = d->frameGeometry();
      static_cast<QDialog*>(d)->reject();
    });
    fall.zeige();
    EXPECT_TRUE(bereich.contains(lage.topLeft())) << fall.name << " at " << lage.x() << "," << lage.y();
    if (lage.width() <= bereich.width() && lage.height() <= bereich.height()) {
      EXPECT_TRUE(bereich.contains(lage)) << fall.name << " " << lage.x() << "," << lage.y() << " " << lage.width() << "x" << lage.height() << " in " << bereich.width() << "x" << bereich.height();
    }
    if (!fall.speichert) continue;
    // No place stored yet: the first opening stands where the second one does.
    fall.platz = TFensterPos{false, 0, 0, 0, 0};
    QPoint erste, zweite;
    WhenModal([&](QWidget* d) {
      erste = d->pos();
      static_cast<QDialog*>(d)->reject();
    });
    fall.zeige();
    WhenModal([&](QWidget* d) {
      zweite = d->pos();
      static_cast<QDialog*>(d)->reject();
    });
    fall.zeige();
    EXPECT_EQ(erste, zweite) << fall.name;
  }

  // The editors open over the catalogue dialog that calls them, where it stands now.
  k.s().settings.AFPos = TFensterPos{false, 0, static_cast<std::int16_t>(bereich.left() + 7),
                                     static_cast<std::int16_t>(bereich.top() + 9), 0};
  for (const auto& [dialog, knopf] : {std::pair<QDialog*, const char*>{&ort, "OrtBearbeitenSpeedButton"},
                                      std::pair<QDialog*, const char*>{&koll, "KollBearbeitenSpeedButton"}}) {
    QPoint dort, editor;
    WhenModal([&](QWidget* d) {
      dort = d->pos();
      WhenModal([&](QWidget* e) {
        editor = e->pos();
        dort = OntoScreen(QRect(dort, e->frameGeometry().size())).topLeft();  // where it fits
        static_cast<QDialog*>(e)->reject();
      });
      d->findChild<QPushButton*>(knopf)->click();
      static_cast<QDialog*>(d)->reject();
    });
    if (dialog == &ort) ort.Zeige(false, false);
    else koll.Zeige();
    EXPECT_EQ(editor, dort) << knopf;
  }
}

// The location, collector and plant dialogs share one place. Opened and closed in turn twenty
// times each (Escape, Escape), each opens where the one before was closed (by its top left,
// whatever the heights: aligned by their bottom edge, dialogs of other heights taking turns
// would walk down the screen), though the window
// manager has told the frame round a dialog at some closings and not yet at others (a dialog
// closed at once; the place was then once taken from the client, and the dialogs crept down
// by their title bar); one the user moved opens where it was left. After a restart (the place
// as the settings file keeps it, the windows new) the same.
TEST_F(Anlage, SharedPlaceStaysPutWhateverTheWindowManagerHasToldOfTheFrame) {
  SetzeAnlage(1);
  InstallDialogPlaces();  // as the program runs
  TavState& g = G();
  test::RecordingStatus status;
  test::FakeSynthese synthese;
  OrtUmgebung env{status, synthese};
  KatalogeDerDialoge(g, status, env);
  ScopedMessages msgs;

  // A window manager that has told the frame, or not yet.
  bool gemeldet = true;
  struct Zurueck {
    ~Zurueck() { SetFrameMarginsSource({}); }
  } zurueck;
  SetFrameMarginsSource([&gemeldet](const QWidget* w) -> std::optional<QMargins> {
    if (!gemeldet || !w->windowHandle()) return std::nullopt;
    return w->windowHandle()->frameMargins();
  });

  auto ort = std::make_unique<TFormOrt>(g, synthese);
  auto koll = std::make_unique<TFormKollektor>(g, status);
  auto anlage = std::make_unique<TFormAnlage>();
  const std::function<int()> zeige[] = {[&] { return ort->Zeige(false, false); }, [&] { return koll->Zeige(); },
                                        [&] { return anlage->Zeige(); }};
  const auto escapeEscape = [](QWidget* d) {
    for (int mal = 0; mal < 2 && d->isVisible(); ++mal)
      test::Key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
  };

  // Where all three fit on the (small) test screen: a dialog moved there stays there.
  QSize rahmen;
  for (const auto& z : zeige) {
    WhenModal([&](QWidget* d) {
      rahmen = rahmen.expandedTo(d->frameGeometry().size());
      escapeEscape(d);
    });
    z();
  }
  const auto aufDemSchirm = [&rahmen](QPoint p) { return OntoScreen(QRect(p, rahmen)).topLeft(); };
  QPoint erwartet = aufDemSchirm(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(6, 9));
  g.settings.AFPos = TFensterPos{false, 0, static_cast<std::int16_t>(erwartet.x()),
                                 static_cast<std::int16_t>(erwartet.y()), 0};

  int n = 0;
  for (int lauf = 0; lauf < 2; ++lauf) {
    if (lauf == 1) {  // a restart: new windows, the place as the settings file keeps it
      const TFensterPos alt = g.settings.AFPos;
      g.settings.AFPos = TFensterPos{};
      g.settings.AFPos.Links = alt.Links;
      g.settings.AFPos.Oben = alt.Oben;
      ort = std::make_unique<TFormOrt>(g, synthese);
      koll = std::make_unique<TFormKollektor>(g, status);
      anlage = std::make_unique<TFormAnlage>();
    }
    for (int runde = 0; runde < 20; ++runde) {
      for (const auto& z : zeige) {
        ++n;
        const QPoint soll = erwartet;
        QPoint offen;
        std::string name;
        WhenModal([&](QWidget* d) {
          name = d->objectName().toStdString();
          offen = d->frameGeometry().topLeft();
          gemeldet = n % 3 != 1;
          if (n % 7 == 0) {  // the user moves it (by its frame, which the window manager has told)
            gemeldet = true;
            erwartet = aufDemSchirm(offen + (n % 2 ? QPoint(4, 6) : QPoint(-5, -3)));
            d->move(erwartet);
          }
          escapeEscape(d);
        });
        EXPECT_EQ(z(), 2) << n;
        const auto xy = [](QPoint p) { return std::pair{p.x(), p.y()}; };
        EXPECT_EQ(xy(offen), xy(soll)) << name << " opening " << n;
        EXPECT_EQ(std::pair(int{g.settings.AFPos.Links}, int{g.settings.AFPos.Oben}), xy(erwartet))
            << name << " closing " << n;
        if (HasFailure()) return;
      }
    }
  }
}

// The plant dialog's editors: the energy-carrier editor opens at the plant dialog's place plus
// (7, 56), the load-profile editor centred on the desktop; both on the same place at every
// opening.
TEST_F(Anlage, EditorsOpenBesideThePlantDialogAndCentredOnTheDesktop) {
  SetzeAnlage(1);
  InstallDialogPlaces();
  const QRect bereich = QGuiApplication::primaryScreen()->availableGeometry();
  G().settings.AFPos = TFensterPos{false, 0, static_cast<std::int16_t>(bereich.left() + 5),
                                   static_cast<std::int16_t>(bereich.top() + 8), 0};
  TFormAnlage anlage;
  for (const char* knopf : {"EnerBearbeitenSpeedButton", "SpeedButton2"}) {
    std::vector<QPoint> orte;
    for (int mal = 0; mal < 2; ++mal) {
      QPoint dialog;
      QRect editor;
      WhenModal([&](QWidget* d) {
        dialog = d->frameGeometry().topLeft();
        WhenModal([&](QWidget* e) {
          editor = e->frameGeometry();
          static_cast<QDialog*>(e)->reject();
        });
        d->findChild<QPushButton*>(knopf)->click();
        static_cast<QDialog*>(d)->reject();
      });
      anlage.Zeige();
      orte.push_back(editor.topLeft());
      if (std::strcmp(knopf, "SpeedButton2") == 0)
        EXPECT_LE((editor.center() - bereich.center()).manhattanLength(), 6) << knopf << " " << mal;
      else
        EXPECT_EQ(editor.topLeft(), dialog + QPoint(7, 56)) << knopf << " " << mal;
    }
    EXPECT_EQ(orte[1], orte[0]) << knopf;
  }
}

// The pages shown stand side by side in the tab bar, each where the one before it ends; what
// is not is named with where it stands.
std::string LueckenImReiter(const QTabBar* bar) {
  std::string luecken;
  int x = 0;
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    const QRect r = bar->tabRect(i);
    if (r.left() != x) luecken += bar->tabText(i).toStdString() + " at " + std::to_string(r.left()) + "; ";
    x = r.right() + 1;
  }
  return luecken;
}

// A page shown for a while (a plant type with solar heating, the pool) and gone again when
// the dialog is cancelled leaves no gap in the tab bar at the next opening.
TEST_F(Anlage, APageGoneAgainLeavesNoGapInTheTabBar) {
  TFormAnlage form;
  ScopedMessages msgs;
  const struct {
    const char* was;
    QWidget* seite;
    std::function<void(TFormAnlage*)> zeigeSeite;
  } faelle[] = {
      {"solar heating", form.TabSheetSolHeiz, [](TFormAnlage* f) { f->RadioButtonA6->click(); }},
      {"pool", form.TabSheetPool, [](TFormAnlage* f) { f->CheckBoxPool->click(); }},
  };
  for (const auto& fall : faelle) {
    SetzeAnlage(1);
    G().plant.Pool = false;
    const int index = form.PageControl1->indexOf(fall.seite);
    bool gezeigt = false;
    WhenModal([&](QWidget* d) {
      auto* f = static_cast<TFormAnlage*>(d);
      fall.zeigeSeite(f);
      gezeigt = f->PageControl1->isTabVisible(index);
      f->ButtonCancel->click();
    });
    EXPECT_EQ(form.Zeige(), 2);
    EXPECT_TRUE(gezeigt) << fall.was;
    std::string luecken = "not shown";
    WhenModal([&](QWidget* d) {
      auto* f = static_cast<TFormAnlage*>(d);
      QApplication::processEvents();
      luecken = f->PageControl1->isTabVisible(index) ? "page still shown" : LueckenImReiter(f->PageControl1->tabBar());
      f->ButtonCancel->click();
    });
    form.Zeige();
    EXPECT_EQ(luecken, "") << fall.was;
  }
}

TEST_F(Anlage, TypedValuesAreStoredAndTheModifiedFlagSet) {
  SetzeAnlage(1);
  G().run.ProjektGeaendert = false;
  TFormAnlage form;
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    f->Edit7->setText("200");
    f->Edit1->setText("10");
    f->Edit2->setText("50");
    f->EditSpAnz->setText("2");
    f->Edit8->setText("300");
    f->ButtonOK->click();
  });
  EXPECT_EQ(form.Zeige(), 1);
  const PlantState& p = G().plant;
  EXPECT_FLOAT_EQ(p.Warmwasserverbrauch, 9300.0f);  // 200 l at 10/50 °C as 9,30 kWh: two decimals
  EXPECT_FLOAT_EQ(p.Speicher1vol, 600.0f);
  EXPECT_FLOAT_EQ(p.SpeicherkWert, 0.33f);  // the hidden slider does not quantise it
  EXPECT_TRUE(G().run.ProjektGeaendert);
  EXPECT_TRUE(form.AnlageGeaendert);
  // Shown again: 300 litres per store.
  form.Fuelle();
  EXPECT_EQ(form.Edit8->text(), "300");
  EXPECT_EQ(form.Edit7->text(), "200");
}

TEST_F(Anlage, OkRevalidatesEveryFieldAndRefusesNonNumbers) {
  SetzeAnlage(8);
  G().plant.Pool = true;
  TFormAnlage form;
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    f->EditZL->setText("abc");
    f->ButtonOK->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->EditZL->text(), "12,3");
    f->EditPoolV->setText("-1");
    f->ButtonOK->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->EditPoolV->text(), "0");
    f->ButtonCancel->click();
  });
  EXPECT_EQ(form.Zeige(), 2);
  EXPECT_TRUE(msgs->Contains("Unzulässiger Wert")) << msgs->All();
  EXPECT_TRUE(msgs->Contains("minimal erforderlicher Wert: 0")) << msgs->All();
  EXPECT_FLOAT_EQ(G().plant.ZiLaenge, 12.34f);
}

// OK checks a field left as it was filled again when a field its check compares it with was
// typed: a hot water raised above the store's maximum is refused, not stored for the run.
TEST_F(Anlage, OkChecksAnUntouchedFieldAgainstATypedOneItDependsOn) {
  SetzeAnlage(1);
  TFormAnlage form;
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    f->Edit2->setText("85");
    f->ButtonOK->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Edit4->text(), "85");
    f->ButtonCancel->click();
  });
  EXPECT_EQ(form.Zeige(), 2);
  EXPECT_TRUE(msgs->Contains("minimal erforderlicher Wert: Warmwasseraustritt")) << msgs->All();
  EXPECT_FLOAT_EQ(G().plant.Warmwassertemp, 45.0f);
  EXPECT_FLOAT_EQ(G().plant.Maximaltemp, 80.0f);
}

struct Pruefung {
  int typ;
  const char* feld;
  const char* wert;
  std::map<std::string, std::string> nachbarn;
  const char* meldung;  // "" for none
  std::map<std::string, std::string> danach;
};

TEST_F(Anlage, FieldChecksGiveTheirMessageAndCorrection) {
  const std::vector<Pruefung> faelle = {
      {1, "Edit1", "0", {}, "Kaltwasser zu niedrig", {{"Edit1", "1"}}},
      {1, "Edit1", "75", {}, "Kaltwasser zu hoch", {{"Edit1", "70"}}},
      {1, "Edit1", "60", {{"Edit2", "50"}}, "", {{"Edit1", "60"}, {"Edit2", "61"}}},
      {1, "Edit2", "10", {{"Edit1", "12"}}, "Warmwasseraustritt zu niedrig", {{"Edit2", "22"}}},
      {1, "Edit2", "40", {{"Edit3", "42"}}, "Stütztemperatur zu hoch", {{"Edit3", "40"}}},
      {1, "Edit3", "50", {{"Edit2", "45"}}, "Stütztemperatur zu hoch", {{"Edit3", "45"}}},
      {1, "Edit3", "-5", {}, "Stütztemperatur zu niedrig", {{"Edit3", "0"}}},  // the file's bound
      {1, "Edit3", "0", {}, "", {{"Edit3", "0"}}},
      {1, "Edit4", "40", {{"Edit2", "45"}}, "minimal erforderlicher Wert: Warmwasseraustritt", {{"Edit4", "45"}}},
      {1, "Edit4", "151", {}, "maximal zulässiger Wert: 150°C!", {{"Edit4", "150"}}},
      {4, "Edit4b", "151", {}, "maximal zulässiger Wert: 150°C", {{"Edit4b", "150"}}},
      {2, "Edit5", "45", {{"Edit2", "45"}}, "Umschalttemp. zu niedrig", {{"Edit5", "46"}}},
      {3, "Edit5", "10", {{"Edit1", "10"}}, "Umschalttemp. zu niedrig", {{"Edit5", "11"}}},
      {2, "EditHzGr", "4", {}, "minimal erforderlicher Wert: 5", {{"EditHzGr", "5"}}},
      {2, "EditHzGr", "26", {}, "maximal zulässiger Wert: 25", {{"EditHzGr", "25"}}},
      {8, "EditFWEQ", "9", {}, "minimal erforderlicher Wert: 10", {{"EditFWEQ", "10"}}},
      {8, "EditFWEQ", "101", {}, "maximal zulässiger Wert: 100", {{"EditFWEQ", "100"}}},
      {8, "EditFWEdTmin", "21", {}, "maximal zulässiger Wert: 20", {{"EditFWEdTmin", "20"}}},
      {1, "Edit8", "4", {}, "minimal erforderlicher Wert: 5 Liter", {{"Edit8", "5"}}},
      {7, "Edit25", "27", {}, "Vorlauf Heizkreis(e) zu niedrig", {{"Edit25", "28"}}},
      {7, "Edit25", "91", {}, "Vorlauf Heizkreis(e) zu hoch", {{"Edit25", "90"}}},
      {7, "Edit25", "40", {{"Edit26", "45"}}, "", {{"Edit26", "37"}}},
      {7, "Edit26", "24", {}, "Rücklauf Heizkreis(e) zu niedrig", {{"Edit26", "25"}}},
      {7, "Edit26", "60", {{"Edit25", "55"}}, "Rücklauf Heizkreis(e) zu hoch", {{"Edit26", "50"}}},
      {1, "EditZL", "0,5", {}, "Unzulässiger Wert", {{"EditZL", "1,0"}}},
      {1, "EditZV", "x", {}, "Unzulässiger Wert", {{"EditZV", "3,0"}}},
      {1, "Edit7", "2 *", {}, "Unzulässiger Wert", {{"Edit7", "229"}}},
      {1, "Edit7", "2 * (100 + 50)", {}, "", {{"Edit7", "300"}}},
      {1, "MaskEditPoolStart", "31.02", {}, "Unzulässiger Wert", {{"MaskEditPoolStart", "30.04"}}},
      // No value the project file would refuse on reading.
      {1, "Edit2", "151", {}, "maximal zulässiger Wert: 150", {{"Edit2", "150"}}},
      {7, "Edit24", "-70", {}, "minimal erforderlicher Wert: -60", {{"Edit24", "-60"}}},
      {1, "EditZL", "20000", {}, "maximal zulässiger Wert: 10000", {{"EditZL", "10000"}}},
      {2, "EditQheiz", "200000000", {}, "maximal zulässiger Wert: 100000000", {{"EditQheiz", "100000000"}}},
      {1, "Edit7", "9000000", {}, "maximal zulässiger Wert: 2456700", {{"Edit7", "2456700"}}},  // litres at 35 K
      // The pool takes what the project file takes: a hot tub of 50 °C, a store minimum of 100 °C.
      {1, "EditPoolT", "50", {}, "", {{"EditPoolT", "50"}}},
      {1, "EditPoolT", "61", {}, "maximal zulässiger Wert: 60", {{"EditPoolT", "60"}}},
      {1, "EditPoolSpminT", "100", {}, "", {{"EditPoolSpminT", "100"}}},
      {1, "EditPoolSpminT", "101", {}, "maximal zulässiger Wert: 100", {{"EditPoolSpminT", "100"}}},
      {1, "EditPoolV", "0,5", {}, "", {{"EditPoolV", "0,5"}}},
  };
  TFormAnlage form;
  for (const Pruefung& f : faelle) {
    SetzeAnlage(f.typ);
    form.Fuelle();
    for (const auto& [n, t] : f.nachbarn) form.findChild<QLineEdit*>(n.c_str())->setText(t.c_str());
    auto* e = form.findChild<QLineEdit*>(f.feld);
    ASSERT_TRUE(e) << f.feld;
    e->setText(f.wert);
    ScopedMessages msgs;
    const bool gut = form.Pruefe(e);
    if (*f.meldung) {
      EXPECT_FALSE(gut) << f.feld << " " << f.wert;
      ASSERT_EQ(msgs->shown.size(), 1u) << f.feld << " " << f.wert << ": " << msgs->All();
      EXPECT_EQ(msgs->shown[0].text, f.meldung) << f.feld << " " << f.wert;
    } else {
      EXPECT_TRUE(gut) << f.feld << " " << f.wert;
      EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
    }
    for (const auto& [n, t] : f.danach)
      EXPECT_EQ(form.findChild<QLineEdit*>(n.c_str())->text().toStdString(), t) << f.feld << " " << f.wert << " -> " << n;
  }
}

TEST_F(Anlage, EachPlantTypeShowsItsPagesAndFields) {
  struct Sicht {
    const char* name;
    int typ;
    std::function<void(PlantState&)> setze;
    std::vector<const char*> sichtbar, verborgen;
    std::vector<const char*> seiten;  // visible pages
  };
  const std::vector<Sicht> faelle = {
      {"1", 1, [](PlantState& p) { p.BivSpTyp = 0; p.Pool = true; },
       {"CheckBoxPool", "CheckBoxAntiLeg", "CheckBoxElektro", "CheckBoxLFT", "PanelAnzSp"},
       {"Edit5", "EditHzGr", "Edit9", "Edit4b", "GroupBoxFWE", "RadioGroupKombiPS", "RadioGroupKaskade"},
       {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheetPool", "TabSheet4"}},
      {"1 elektro", 1, [](PlantState& p) { p.BivSpTyp = 1; },
       {"CheckBoxElektro"}, {"CheckBoxPool", "CheckBoxAntiLeg"}, {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheet4"}},
      {"3", 3, [](PlantState&) {}, {"Edit5", "EditHzGr", "GroupBox5"}, {"Edit9", "GroupBox6", "SpeedButton2kW", "RadioGroupHK"},
       {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheetSolHeiz", "TabSheet4"}},
      {"4", 4, [](PlantState&) {}, {"Edit4b", "Edit9", "CheckBoxAntiLeg"}, {"Edit5", "EditHzGr", "PanelAnzSp"},
       {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheet4"}},
      {"5 DLE", 5, [](PlantState& p) { p.KaskadeTyp = 14; }, {"RadioGroupKaskade", "Edit9"}, {"Edit8", "CheckBoxAntiLeg"},
       {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheet4"}},
      {"6/12", 6, [](PlantState& p) { p.KombiSpTyp = 12; p.Pool = true; },
       {"RadioGroupKombiPS", "GroupBox6", "EditHzGr"},
       {"CheckBoxPool", "GroupBox5", "Edit5", "RadioGroupHK"}, {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheetSolHeiz", "TabSheet4"}},
      {"7", 7, [](PlantState&) {}, {"Edit4b", "GroupBox6"}, {"RadioGroupHK", "GroupBox5", "Edit5"},
       {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheetSolHeiz", "TabSheet4"}},
      {"8", 8, [](PlantState& p) { p.Pool = true; }, {"GroupBoxFWE", "CheckBoxPool", "GroupBox6"},
       {"Edit3", "Edit9", "Edit5", "CheckBoxLFT", "GroupBox5"},
       {"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheetSolHeiz", "TabSheetPool", "TabSheet4"}},
  };
  TFormAnlage form;
  for (const Sicht& s : faelle) {
    SetzeAnlage(s.typ);
    s.setze(G().plant);
    form.Fuelle();
    for (const char* n : s.sichtbar) {
      auto* w = form.findChild<QWidget*>(n);
      ASSERT_TRUE(w) << n;
      EXPECT_FALSE(w->isHidden()) << s.name << ": " << n;
    }
    for (const char* n : s.verborgen) EXPECT_TRUE(form.findChild<QWidget*>(n)->isHidden()) << s.name << ": " << n;
    std::vector<std::string> seiten;
    for (int i = 0; i < form.PageControl1->count(); ++i)
      if (form.PageControl1->isTabVisible(i)) seiten.push_back(form.PageControl1->widget(i)->objectName().toStdString());
    EXPECT_EQ(seiten, std::vector<std::string>(s.seiten.begin(), s.seiten.end())) << s.name;
  }
  // Type 8: cold water "10", not editable.
  SetzeAnlage(8);
  G().plant.Kaltwassertemp = 12;
  form.Fuelle();
  EXPECT_EQ(form.Edit1->text(), "10");
  EXPECT_FALSE(form.Edit1->isEnabled());
  // Whatever circuit the plant held, the dialog gives the one of its type and combi store: 5 for
  // combi store 12, 2 for the other combi stores and type 8, 4 for type 7.
  for (int hk = 1; hk <= 5; ++hk) {
    for (auto [typ, kombi, erwartet] : {std::tuple{6, 12, 5}, {6, 11, 2}, {6, 5, 2}, {8, 11, 2}, {7, 11, 4}}) {
      SetzeAnlage(typ);
      G().plant.KombiSpTyp = static_cast<std::uint8_t>(kombi);
      G().plant.HeizkreisTyp = static_cast<std::uint8_t>(hk);
      form.Fuelle();
      EXPECT_EQ(G().plant.HeizkreisTyp, erwartet) << "typ " << typ << " kombi " << kombi << " hk " << hk;
    }
  }
  // Totals: two per bank of 300 + 200 l.
  for (auto [typ, gesamt] : {std::pair{3, "1000"}, {6, "1000"}, {8, "1000"}, {1, "600"}, {2, "600"}}) {
    SetzeAnlage(typ);
    G().plant.SpeicherAnz = 2;
    G().plant.Speicher1vol = 600;
    G().plant.Speicher2vol = 400;
    form.Fuelle();
    EXPECT_EQ(form.LabelGesVolV->text().toStdString(), gesamt) << "typ " << typ;
  }
  // No fitting catalogue store: no stepping button.
  EXPECT_TRUE(form.SpeedButtonSpVol->isHidden());
}

// For every plant the dialog offers, with pool and circulation, from every field of every page:
// Enter goes on in tab order past the speed buttons beside the fields ("Liter -> kWh", "»",
// the profile's and the store's buttons), which it never focuses nor presses, so no field
// changes; it ends at OK (from the pages' last fields) or at a box or button the tab order
// holds.
TEST_F(Anlage, EnterFromEveryFieldOfEveryPlantPassesTheSpeedButtons) {
  std::vector<std::pair<int, int>> anlagen;
  {
    TFormAnlage form;
    SetzeAnlage(1);
    JedeAngeboteneAnlage(form, [&](QRadioButton*, QRadioButton*) {
      anlagen.emplace_back(G().plant.AnlagenTypNr, G().plant.KombiSpTyp);
    });
  }
  ASSERT_GE(anlagen.size(), 9u);
  int wege = 0;
  for (const auto& [typ, kombi] : anlagen) {
    SCOPED_TRACE("type " + std::to_string(typ) + "/" + std::to_string(kombi));
    SetzeAnlage(typ);
    G().plant.KombiSpTyp = static_cast<std::uint8_t>(kombi);
    G().plant.Pool = true;
    TFormAnlage form;
    ScopedMessages msgs;
    WhenModal([&](QWidget* d) {
      auto* f = static_cast<TFormAnlage*>(d);
      Aktiviere(f);
      std::string gedrueckt;
      for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
        QObject::connect(b, &QAbstractButton::clicked, f, [&gedrueckt, b] { gedrueckt += b->objectName().toStdString() + " "; });
      const auto texte = [f] {
        std::map<QString, QString> t;
        for (QLineEdit* e : f->findChildren<QLineEdit*>()) t[e->objectName()] = e->text();
        for (QLabel* l : f->findChildren<QLabel*>()) t[l->objectName()] = l->text();
        return t;
      };
      const auto istFeld = [](const QWidget* w) {
        const auto* e = qobject_cast<const QLineEdit*>(w);
        return (e && !e->isReadOnly()) || qobject_cast<const QComboBox*>(w);
      };
      for (int s = 0; s < f->PageControl1->count(); ++s) {
        if (!f->PageControl1->isTabVisible(s)) continue;
        QWidget* seite = f->PageControl1->widget(s);
        std::vector<QWidget*> felder;
        KlickSeite(f->PageControl1, seite);
        // From each line edit (a click on a combo box opens its list; the walks pass them).
        for (QLineEdit* w : seite->findChildren<QLineEdit*>())
          if (istFeld(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) felder.push_back(w);
        for (QWidget* feld : felder) {
          SCOPED_TRACE(feld->objectName().toStdString());
          KlickSeite(f->PageControl1, seite);
          Klick(feld);
          if (QApplication::focusWidget() != feld) {
            ADD_FAILURE() << "a click gives it no focus";
            continue;
          }
          ++wege;
          const auto vorher = texte();
          std::string weg;
          QWidget* fokus = feld;
          for (int i = 0; i < 30 && istFeld(fokus); ++i) {
            Taste(Qt::Key_Return);
            fokus = QApplication::focusWidget();
            if (!fokus) break;
            weg += fokus->objectName().toStdString() + " ";
          }
          if (!fokus || !f->isVisible()) {
            ADD_FAILURE() << "Enter closed the dialog or took the focus out of it: " << weg;
            return;
          }
          EXPECT_FALSE(IsSpeedButton(fokus)) << weg;
          EXPECT_TRUE(fokus == f->ButtonOK || !qobject_cast<QPushButton*>(fokus)) << weg;
          EXPECT_EQ(gedrueckt, "");
          EXPECT_EQ(texte(), vorher) << weg;
          gedrueckt.clear();
        }
      }
      f->ButtonCancel->click();
    });
    EXPECT_EQ(form.Zeige(), 2);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
  EXPECT_GE(wege, 100);
}

TEST_F(Anlage, HotWaterSwitchesBetweenLitresAndKWh) {
  SetzeAnlage(1);
  G().plant.Kaltwassertemp = 10;
  G().plant.Warmwassertemp = 50;
  G().plant.Warmwasserverbrauch = 9304.0f;
  TFormAnlage form;
  form.Fuelle();
  EXPECT_EQ(form.Edit7->text(), "200");
  EXPECT_TRUE(form.EinheitLiter());
  form.SpeedButton1->click();
  EXPECT_EQ(form.Edit7->text(), "9,30");
  EXPECT_EQ(form.Label14->text(), "kWh/Tag");
  form.SpeedButton1->click();
  EXPECT_EQ(form.Edit7->text(), "200");
  // Typed in kWh, switched to litres.
  form.SpeedButton1->click();
  form.Edit7->setText("4,65");
  form.SpeedButton1->click();
  EXPECT_EQ(form.Edit7->text(), "100");
  // Hot water not above cold water: no division, the unit stays.
  form.Edit2->setText("10");
  ScopedMessages msgs;
  form.SpeedButton1->click();
  EXPECT_TRUE(form.EinheitLiter());
  EXPECT_EQ(msgs->shown.size(), 1u);
  EXPECT_FALSE(LiterZuKWh(100, 10, 10).has_value());
  EXPECT_FALSE(KWhZuLiter(1, 10, 20).has_value());
}

TEST_F(Anlage, ProjectWithHotEqualColdOpensInKWh) {
  SetzeAnlage(1);
  G().plant.Warmwassertemp = G().plant.Kaltwassertemp;
  TFormAnlage form;
  ScopedMessages msgs;
  form.Fuelle();
  EXPECT_FALSE(form.EinheitLiter());
  EXPECT_EQ(form.Edit7->text(), "9,30");
}

TEST_F(Anlage, PoolSeasonButtonsAndThresholdKeptBetweenShowings) {
  SetzeAnlage(1);
  G().plant.Pool = true;
  TFormAnlage form;
  form.Fuelle();
  form.SpeedButtonPool1->click();
  EXPECT_EQ(form.MaskEditPoolStart->text(), "01.01");
  EXPECT_EQ(form.MaskEditPoolEnde->text(), "31.12");
  form.EditPoolHzGr->setText("12");
  form.SpeedButtonPool2->click();
  EXPECT_NE(form.MaskEditPoolStart->text(), "01.01");
  ScopedMessages msgs;
  form.EditPoolHzGr->clear();
  form.SpeedButtonPool2->click();  // an empty threshold is refused, not read as 0
  EXPECT_TRUE(msgs->Contains("Unzulässiger Wert"));
  // Each time the pool page comes up the threshold is empty.
  form.PageControl1->setCurrentWidget(form.TabSheetPool);
  form.EditPoolHzGr->setText("14");
  form.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(form.EditPoolHzGr->text(), "14");
  form.PageControl1->setCurrentWidget(form.TabSheetPool);
  EXPECT_EQ(form.EditPoolHzGr->text(), "");
}

// The combi-store group always shows a choice: the first item for every code but 10 and 12,
// and showing it does not change the stored code.
TEST_F(Anlage, CombiStoreGroupChecksTheFirstItemForOtherCodes) {
  TFormAnlage form;
  for (auto [code, item] : {std::pair{5, 0}, {10, 1}, {12, 2}, {13, 0}, {0, 0}}) {
    SetzeAnlage(6);
    G().plant.KombiSpTyp = static_cast<std::uint8_t>(code);
    form.Fuelle();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(form.KombiItems[static_cast<std::size_t>(i)]->isChecked(), i == item)
          << "code " << code << " item " << i;
    EXPECT_EQ(G().plant.KombiSpTyp, code);
  }
}

TEST(AnlageGrafik, CirculationGridPaintsByMouseAndRoundTrips) {
  TZiGrid grid;
  std::array<bool, 97> z{};
  z[1] = z[48] = z[96] = true;
  grid.SetZeiten(z);
  EXPECT_EQ(grid.Zeiten, z);
  auto maus = [&](QEvent::Type t, int index, Qt::MouseButton b) {
    const QPointF p = QRectF(TZiGrid::ZellRechteck(index)).center();
    QMouseEvent e(t, p, grid.mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : b, b, Qt::NoModifier);
    QApplication::sendEvent(&grid, &e);
  };
  for (int i = 1; i <= 96; ++i) {
    EXPECT_EQ(TZiGrid::IndexBei(TZiGrid::ZellRechteck(i).center()), i);
    maus(i == 1 ? QEvent::MouseButtonPress : QEvent::MouseMove, i, Qt::LeftButton);
  }
  for (int i = 1; i <= 96; ++i) EXPECT_TRUE(grid.Zeiten[static_cast<std::size_t>(i)]) << i;
  maus(QEvent::MouseButtonPress, 26, Qt::RightButton);
  int aus = 0;
  for (int i = 1; i <= 96; ++i) aus += grid.Zeiten[static_cast<std::size_t>(i)] ? 0 : 1;
  EXPECT_EQ(aus, 1);
  EXPECT_FALSE(grid.Zeiten[26]);
  QString zeit;
  QObject::connect(&grid, &TZiGrid::Zeit, [&](const QString& t) { zeit = t; });
  maus(QEvent::MouseMove, 96, Qt::NoButton);
  EXPECT_EQ(zeit, "23.45 - 24.00 h");
  EXPECT_EQ(ViertelstundeText(26), "6.15 - 6.30 h");
  EXPECT_EQ(TZiGrid::IndexBei(QPoint(0, 50)), 0);
  EXPECT_EQ(TZiGrid::IndexBei(QPoint(384, 50)), 0);
  test::GrabScreen(&grid, "FormAnlage-ImageZ");
}

TEST_F(Anlage, HeatingDemandWarningOnLeavingTheField) {
  SetzeAnlage(7);
  TFormAnlage form;
  form.Fuelle();
  ScopedMessages msgs;
  form.EditQheiz->setText("1000");
  form.EditQnorm->setText("20,0");
  form.HeizbedarfPruefen();
  EXPECT_TRUE(msgs->Contains("weichen zu stark voneinander ab")) << msgs->All();
  EXPECT_NE(form.EditQnorm->text(), "20,0");
  form.SpeedButton2kW->click();
  EXPECT_TRUE(form.SpeedButton2kW->isEnabled());
}

// A project file whose plant holds any circuit: the load gives the plant the circuit the
// dialog gives it (the dialog then changes nothing), for every plant type and combi store kind
// the dialog offers.
TEST_F(Anlage, ALoadGivesTheCircuitTheDialogGives) {
  struct Fall {
    int typ;
    int kombi;
  };
  std::vector<Fall> faelle;
  {
    TFormAnlage form;
    SetzeAnlage(1);
    JedeAngeboteneAnlage(form, [&](QRadioButton*, QRadioButton*) {
      faelle.push_back({G().plant.AnlagenTypNr, G().plant.KombiSpTyp});
    });
  }
  ASSERT_GE(faelle.size(), 9u);
  const std::string datei = G().folders.DatenDir + "Projekte.dat";
  test::FakeDienste dienste;
  TFormAnlage form;
  for (const Fall& f : faelle) {
    for (int hk = 1; hk <= 5; ++hk) {
      SetzeAnlage(f.typ);
      G().plant.KombiSpTyp = static_cast<std::uint8_t>(f.kombi);
      G().plant.HeizkreisTyp = static_cast<std::uint8_t>(hk);
      G().settings.ProjektNummer = 1;
      ScopedMessages msgs;
      ASSERT_TRUE(WriteProjektDat(datei, G(), dienste)) << msgs->All();
      G().plant.HeizkreisTyp = 0;
      LoadProjekt(G(), dienste);
      const std::string fall = "typ " + std::to_string(f.typ) + " kombi " + std::to_string(f.kombi) + " hk " + std::to_string(hk);
      ASSERT_EQ(G().plant.AnlagenTypNr, f.typ) << fall;
      const int geladen = G().plant.HeizkreisTyp;
      const auto vorher = PlantZeilen(G().plant);
      form.Fuelle();
      EXPECT_EQ(G().plant.HeizkreisTyp, geladen) << fall;
      EXPECT_EQ(PlantZeilen(G().plant), vorher) << fall;
      // The heating types' circuits: 5 for combi store 12, 2 for the other combi stores and type 8,
      // 4 for type 7.
      const int erwartet = f.typ == 6 && f.kombi == 12 ? 5 : f.typ == 6 || f.typ == 8 ? 2 : f.typ == 7 ? 4 : geladen;
      EXPECT_EQ(geladen, erwartet) << fall;
    }
  }
}

// Passing the hot-water field without typing leaves it and the year's hot water as stored;
// typed litres are stored as the kWh they give to two decimals, and the year follows them.
TEST_F(Anlage, HotWaterFieldPassedUntouchedKeepsItsFigures) {
  SetzeAnlage(1);  // 9,3017 kWh a day at 10/45 °C
  TFormAnlage form;
  ScopedMessages msgs;
  QString jahrVorher, jahrDanach, jahrGetippt;
  WhenModal([&](QWidget* d) {
    Aktiviere(d);
    auto* f = static_cast<TFormAnlage*>(d);
    KlickSeite(f->PageControl1, f->TabSheet2);
    jahrVorher = f->LabelEQTWW->text();
    Klick(f->Edit7);
    Taste(Qt::Key_Tab);
    jahrDanach = f->LabelEQTWW->text();
    TippeIn(f->Edit7, "200");
    Taste(Qt::Key_Tab);
    jahrGetippt = f->LabelEQTWW->text();
    Klick(f->ButtonOK);
  });
  EXPECT_EQ(form.Zeige(), 1);
  EXPECT_EQ(jahrVorher, "3395");
  EXPECT_EQ(jahrDanach, jahrVorher);
  EXPECT_EQ(jahrGetippt, "2971");  // 8,14 kWh a day (200 l at 35 K) x 365
  EXPECT_FLOAT_EQ(G().plant.Warmwasserverbrauch, 8140.0f);
  EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
}

// Litres left as they were whose heat at a typed hot-water temperature passes the project
// file's bound are refused on OK with the field's maximum; the next OK stores what the load
// takes.
TEST_F(Anlage, UntouchedLitresAtTypedTemperaturesStayWithinTheFilesBound) {
  SetzeAnlage(1);
  G().plant.Warmwasserverbrauch = 1e8f;  // the file's largest daily heat, at 10/45 °C
  G().plant.Maximaltemp = 150;
  TFormAnlage form;
  ScopedMessages msgs;
  bool offen = false;
  WhenModal([&](QWidget* d) {
    Aktiviere(d);
    auto* f = static_cast<TFormAnlage*>(d);
    KlickSeite(f->PageControl1, f->TabSheet2);
    TippeIn(f->Edit2, "60");
    Klick(f->ButtonOK);
    offen = f->isVisible();
    Klick(f->ButtonOK);
  });
  EXPECT_EQ(form.Zeige(), 1);
  EXPECT_TRUE(offen);
  EXPECT_TRUE(msgs->Contains("maximal zulässiger Wert: 1719690")) << msgs->All();  // litres at 50 K
  EXPECT_FLOAT_EQ(G().plant.Warmwassertemp, 60.0f);
  EXPECT_LE(G().plant.Warmwasserverbrauch, ProjektWertBereich("Warmwasserverbrauch")->Max);
  EXPECT_GT(G().plant.Warmwasserverbrauch, 0.999e8f);
}

// The heating power follows the check of the annual demand when the dialog fills itself:
// chosen without visiting "Solares Heizen", a heating plant beside an annual demand of 0 gets
// the power 0 on OK, for every type that shows the heating design.
TEST_F(Anlage, AHeatingPlantWithoutAnnualDemandGetsThePowerZero) {
  std::vector<QString> knoepfe;
  {
    TFormAnlage form;
    SetzeAnlage(1);
    JedeAngeboteneAnlage(form, [&](QRadioButton* typ, QRadioButton* kombi) {
      if (!form.GroupBox6->isHidden() && (!kombi || kombi == form.KombiItems[0])) knoepfe.push_back(typ->objectName());
    });
  }
  ASSERT_EQ(knoepfe.size(), 3u);  // types 6, 7 and 8
  TFormAnlage form;
  for (const QString& knopf : knoepfe) {
    SetzeAnlage(1);
    G().plant.Heizwaermebedarf = 0;
    G().plant.HeizQnorm = 15000;
    ScopedMessages msgs;
    WhenModal([&](QWidget* d) {
      Aktiviere(d);
      Klick(d->findChild<QRadioButton*>(knopf));
      Klick(d->findChild<QWidget*>("ButtonOK"));
    });
    EXPECT_EQ(form.Zeige(0), 1) << knopf.toStdString();
    EXPECT_EQ(G().plant.HeizQnorm, 0.0f) << knopf.toStdString();
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
}

TEST_F(Anlage, ProfileNewCancelAndDeleteThenCancelRestoreByName) {
  SetzeAnlage(1);
  TFormAnlage form;
  ScopedMessages msgs;
  msgs->answers = {mrYes, mrYes};  // both deletions
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    // New, then Cancel in the editor: the catalogue is as it was.
    WhenModal([](QWidget* e) { test::Click(e, "ButtonCancel"); });
    f->SpeedButtonPrfNeu->click();
    EXPECT_EQ(G().cat.ProfilAnzahl, 3);
    EXPECT_EQ(f->ComboBox1->count(), 3);
    // Delete the first profile (Yes): the project's profile 2 moves to 1.
    f->ComboBox1->setCurrentIndex(0);
    f->SpeedButtonPrfDel->click();
    EXPECT_EQ(G().cat.ProfilAnzahl, 2);
    EXPECT_EQ(G().plant.ProfilNr, 1);
    f->ButtonCancel->click();
  });
  EXPECT_EQ(form.Zeige(), 2);
  EXPECT_EQ(G().plant.Zapfprofil, "Mehrfamilienhaus");
  EXPECT_EQ(G().plant.ProfilNr, 1);  // by name in the changed catalogue
  EXPECT_EQ(G().cat.Profile[1].Name, "Mehrfamilienhaus");
  EXPECT_TRUE(msgs->Contains("Daten von Einfamilienhaus wirklich löschen?")) << msgs->All();
  EXPECT_EQ(msgs->shown.back().buttons, mbYesNoKeep);  // Enter keeps the profile
  // Deleting the selected last entry selects the new last one; the last one cannot go.
  form.Fuelle();
  form.ComboBox1->setCurrentIndex(1);
  form.SpeedButtonPrfDel->click();
  EXPECT_EQ(form.ComboBox1->count(), 1);
  form.SpeedButtonPrfDel->click();
  EXPECT_TRUE(msgs->Contains("Letzter Eintrag darf nicht gelöscht werden"));
}

// A second program on the same data folder adds a load profile and changes a carrier while the
// dialog is open: a new profile and a carrier edit made here are written onto its files, so
// both programs' changes are there, and the lists shown follow the files. A dialog opening on
// files changed meanwhile shows them as they are.
TEST_F(Anlage, ChangesOfASecondProgramAndOfThisOneAreAllKept) {
  SetzeAnlage(1);
  TavState& g = G();
  ASSERT_TRUE(WriteProfile(g, NullStatus()));
  ASSERT_TRUE(WriteEnergie(g, NullStatus()));
  const auto andererSchreibt = [&](const std::string& profil, float co2) {
    TavState b;
    b.folders.DatenDir = g.folders.DatenDir;
    b.plant.Zapfprofil = "*init*";
    ReadProfile(b, NullStatus());
    b.cat.Profile[static_cast<std::size_t>(++b.cat.ProfilAnzahl)] = Profil(profil);
    ASSERT_TRUE(WriteProfile(b, NullStatus()));
    b.plant.konvEnergie = "*init*";
    ReadEnergie(b, "", NullStatus());
    b.cat.Energietraeger[8].CO2inEinheit = co2;
    ASSERT_TRUE(WriteEnergie(b, NullStatus()));
  };
  TFormAnlage form;
  ScopedMessages msgs;
  WhenModal([&](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    andererSchreibt("Fremdprofil", 0.25f);
    // A new profile, confirmed in the editor.
    WhenModal([](QWidget* e) { test::Click(e, "ButtonOK"); });
    f->SpeedButtonPrfNeu->click();
    QStringList gezeigt;
    for (int i = 0; i < f->ComboBox1->count(); ++i) gezeigt << f->ComboBox1->itemText(i);
    EXPECT_TRUE(gezeigt.contains("Fremdprofil")) << gezeigt.join(", ").toStdString();
    EXPECT_EQ(f->ComboBox1->count(), 5);
    // The project's carrier (row 2), its winter efficiency changed in the editor.
    WhenModal([](QWidget* e) {
      auto* ed = static_cast<TFormEnerEdit*>(e);
      ed->Edit44->setText("95");
      ed->ButtonOK->click();
    });
    f->EnerBearbeitenSpeedButton->click();
    f->ButtonOK->click();
  });
  EXPECT_EQ(form.Zeige(), 1);
  EXPECT_FALSE(msgs->Contains("von einem anderen Programm geändert")) << msgs->All();
  TavState c;
  c.folders.DatenDir = g.folders.DatenDir;
  c.plant.Zapfprofil = "*init*";
  ReadProfile(c, NullStatus());
  c.plant.konvEnergie = "*init*";
  ReadEnergie(c, "", NullStatus());
  EXPECT_EQ(c.cat.ProfilAnzahl, 5);
  // The editor's OK sorts the list by name, the other program's profile included.
  EXPECT_EQ(c.cat.Profile[2].Name, "Fremdprofil");
  EXPECT_EQ(c.cat.Energietraeger[2].NutzgradWinter, 95);
  EXPECT_FLOAT_EQ(c.cat.Energietraeger[8].CO2inEinheit, 0.25f);
  EXPECT_EQ(g.plant.konvNutzgradWinter, 95);
  EXPECT_EQ(g.plant.konvEnergie, c.cat.Energietraeger[2].EnergieName);
  // The profile editor's OK made the new profile the project's, where it is in the list now.
  EXPECT_EQ(g.cat.Profile[static_cast<std::size_t>(g.plant.ProfilNr)].Name, g.plant.Zapfprofil);
  EXPECT_EQ(c.cat.Profile[4].Name, g.plant.Zapfprofil);
  for (int i = 1; i < c.cat.ProfilAnzahl; ++i)
    EXPECT_LT(c.cat.Profile[static_cast<std::size_t>(i)].Name, c.cat.Profile[static_cast<std::size_t>(i + 1)].Name);
  // Changed once more while no window was open: the next opening shows it.
  andererSchreibt("Noch eins", 0.5f);
  WhenModal([&](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    EXPECT_EQ(f->ComboBox1->count(), 6);
    EXPECT_EQ(g.cat.Energietraeger[8].CO2inEinheit, 0.5f);
    f->ButtonCancel->click();
  });
  form.Zeige();
}

// The profiles' names as a third program reads the file into `c`; the list in memory is the file.
std::vector<std::string> ProfileImFile(const TavState& g, TavState& c) {
  c.folders.DatenDir = g.folders.DatenDir;
  c.plant.Zapfprofil = "*init*";
  ReadProfile(c, NullStatus());
  EXPECT_EQ(ProfileText(c.cat), ProfileText(g.cat));
  std::vector<std::string> namen;
  for (int i = 1; i <= c.cat.ProfilAnzahl; ++i) namen.push_back(c.cat.Profile[static_cast<std::size_t>(i)].Name);
  return namen;
}

// Deleting a profile while a second program changes the profile file: the project keeps its
// profile (the one the same keys give without the other program, followed through the other
// program's rename), also after OK and the next opening; where the user deleted it, OK takes
// its successor (the profile at its row of the list as it is then), without a word about a
// profile not found. The file holds both programs' changes and the list is the file. Where the
// other program deleted the project's profile, it is found as on load; a delete that with the
// other program's would leave no profile is refused with the last entry's message.
TEST_F(Anlage, DeletingAProfileKeepsTheProjectsProfileWhateverAnotherProgramWrites) {
  enum class Andere { Keine, Neu, Anderer, Gleicher, Umbenannt, ProjektWeg, AlleAndernWeg };
  for (const int zeile : {1, 2}) {  // another profile, the project's
    for (const Andere andere : {Andere::Keine, Andere::Neu, Andere::Anderer, Andere::Gleicher, Andere::Umbenannt,
                                Andere::ProjektWeg, Andere::AlleAndernWeg}) {
      for (const bool ok : {true, false}) {
        // The plant dialog's Cancel puts back the project's profile by its name.
        if (zeile == 2 && !ok) continue;
        SCOPED_TRACE("row " + std::to_string(zeile) + ", " + std::to_string(static_cast<int>(andere)) +
                     (ok ? ", OK" : ", Cancel"));
        SetUp();
        SetzeAnlage(1);
        TavState& g = G();
        g.cat.Profile[2].Monate[2] = 110;  // the project's values differ from the others'
        ASSERT_TRUE(WriteProfile(g, NullStatus()));
        ReadProfile(g, NullStatus());
        ASSERT_EQ(g.plant.ProfilNr, 2);  // "Mehrfamilienhaus"
        TFormAnlage form;
        ScopedMessages msgs;
        msgs->answers.assign(4, mrYes);
        WhenModal([&](QWidget* d) {
          auto* f = static_cast<TFormAnlage*>(d);
          if (andere != Andere::Keine) {
            TavState b;
            b.folders.DatenDir = g.folders.DatenDir;
            b.plant.Zapfprofil = "*init*";
            ReadProfile(b, NullStatus());
            auto& p = b.cat.Profile;
            if (andere == Andere::Neu) p[static_cast<std::size_t>(++b.cat.ProfilAnzahl)] = Profil("Mehrfamilienhaus 2");
            if (andere == Andere::Anderer) p[3].Monate[1] = 90;
            if (andere == Andere::Gleicher) p[2].Monate[1] = 90;
            if (andere == Andere::Umbenannt) p[2].Name = "Anders benannt";
            if (andere == Andere::ProjektWeg) {
              p[2] = p[3];
              p[3] = TProfil{};
              --b.cat.ProfilAnzahl;
            }
            if (andere == Andere::AlleAndernWeg) {
              p[1] = p[2];
              p[2] = p[3] = TProfil{};
              b.cat.ProfilAnzahl = 1;
            }
            ASSERT_TRUE(WriteProfile(b, NullStatus()));
          }
          f->ComboBox1->setCurrentIndex(zeile - 1);
          f->SpeedButtonPrfDel->click();
          (ok ? f->ButtonOK : f->ButtonCancel)->click();
        });
        form.Zeige();
        TavState c;
        const std::vector<std::string> namen = ProfileImFile(g, c);
        const std::string geloescht = zeile == 1 ? "Einfamilienhaus" : "Mehrfamilienhaus";
        const bool verweigert = zeile == 2 && andere == Andere::AlleAndernWeg;
        EXPECT_EQ(std::count(namen.begin(), namen.end(), geloescht), verweigert ? 1 : 0);
        EXPECT_EQ(std::count(namen.begin(), namen.end(), "Mehrfamilienhaus 2"), andere == Andere::Neu ? 1 : 0);
        if (andere == Andere::Anderer) {
          EXPECT_EQ(c.cat.Profile[2].Monate[1], 90);
        }
        const std::string projekt = g.cat.Profile[static_cast<std::size_t>(g.plant.ProfilNr)].Name;
        EXPECT_EQ(projekt, g.plant.Zapfprofil);
        if (zeile == 2) {
          // Deleted here: no profile was "not found".
          EXPECT_FALSE(msgs->Contains(T(TX::Meldung_nichtgefunden))) << msgs->All();
          if (verweigert) {
            EXPECT_TRUE(msgs->Contains(T(TX::WarnungMinimum1))) << msgs->All();
            EXPECT_EQ(projekt, "Mehrfamilienhaus");
            EXPECT_EQ(c.cat.ProfilAnzahl, 1);
          } else {
            EXPECT_EQ(projekt, "Pension") << msgs->All();
            EXPECT_EQ(std::count(namen.begin(), namen.end(), "Anders benannt"), 0);
          }
        } else if (andere == Andere::ProjektWeg) {
          EXPECT_NE(projekt, "Mehrfamilienhaus");
        } else {
          const std::string eigener = andere == Andere::Umbenannt ? "Anders benannt" : "Mehrfamilienhaus";
          EXPECT_EQ(projekt, eigener) << msgs->All();
          // The next opening shows it.
          WhenModal([&](QWidget* d) {
            auto* f = static_cast<TFormAnlage*>(d);
            EXPECT_EQ(f->ComboBox1->currentText().toStdString(), eigener);
            f->ButtonCancel->click();
          });
          form.Zeige();
        }
      }
    }
  }
}

// A new profile whose write the disk refuses, after another program added a profile: the
// editor stays open with the name typed; its next OK writes it beside the other program's, and
// its Cancel leaves the list as the file holds it and the project's profile chosen.
TEST_F(Anlage, ANewProfileOnARefusedWriteStaysInTheEditor) {
  for (const bool andere : {false, true}) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::string(andere ? "other program added a profile" : "no other program") +
                   (ok ? ", OK" : ", Cancel"));
      SetUp();
      SetzeAnlage(1);
      TavState& g = G();
      ASSERT_TRUE(WriteProfile(g, NullStatus()));
      ReadProfile(g, NullStatus());
      TFormAnlage form;
      ScopedMessages msgs;
      bool offen = false;
      std::string getippt, gewaehlt;
      WhenModal([&](QWidget* d) {
        auto* f = static_cast<TFormAnlage*>(d);
        if (andere) {
          TavState b;
          b.folders.DatenDir = g.folders.DatenDir;
          b.plant.Zapfprofil = "*init*";
          ReadProfile(b, NullStatus());
          b.cat.Profile[static_cast<std::size_t>(++b.cat.ProfilAnzahl)] = Profil("ProfA");
          ASSERT_TRUE(WriteProfile(b, NullStatus()));
        }
        WhenModal([&](QWidget* e) {
          auto* ed = static_cast<TFormProfilEdit*>(e);
          ed->Edit1->setText("ProfB");
          {
            const test::OhneSchreibrecht schutz(std::filesystem::path(ProfilDateiPfad(g)));
            test::Click(e, "ButtonOK");
          }
          offen = e->isVisible();
          getippt = ed->Edit1->text().toStdString();
          if (offen) test::Click(e, ok ? "ButtonOK" : "ButtonCancel");
        });
        f->SpeedButtonPrfNeu->click();
        gewaehlt = f->ComboBox1->currentText().toStdString();
        f->ButtonOK->click();
      });
      EXPECT_EQ(form.Zeige(), 1);
      EXPECT_TRUE(offen);
      EXPECT_EQ(getippt, "ProfB");
      EXPECT_TRUE(msgs->Contains(T(TX::SysEACCES))) << msgs->All();
      TavState c;
      const std::vector<std::string> namen = ProfileImFile(g, c);
      EXPECT_EQ(std::count(namen.begin(), namen.end(), "ProfB"), ok ? 1 : 0) << ::testing::PrintToString(namen);
      EXPECT_EQ(std::count(namen.begin(), namen.end(), "ProfA"), andere ? 1 : 0) << ::testing::PrintToString(namen);
      // OK made the new profile the project's; Cancel left the project's own chosen.
      EXPECT_EQ(gewaehlt, ok ? "ProfB" : "Mehrfamilienhaus");
      EXPECT_EQ(g.plant.Zapfprofil, ok ? "ProfB" : "Mehrfamilienhaus");
    }
  }
}

// A carrier edit the disk refuses after another program deleted a carrier before the
// project's: the editor stays open with the input; cancelled, the plant dialog still shows the
// project's carrier (not the one now at its old number), and OK keeps it.
TEST_F(Anlage, ACancelledCarrierEditAfterARefusedWriteKeepsTheProjectsCarrier) {
  SetzeAnlage(1);
  TavState& g = G();
  ASSERT_TRUE(WriteEnergie(g, NullStatus()));
  g.plant.konvEnergie = g.cat.Energietraeger[2].EnergieName;
  ReadEnergie(g, "", NullStatus());
  ASSERT_EQ(g.plant.EnergieNr, 2);
  const std::string traeger = g.plant.konvEnergie;
  TFormAnlage form;
  ScopedMessages msgs;
  std::string getippt;
  WhenModal([&](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    {
      TavState b;
      b.folders.DatenDir = g.folders.DatenDir;
      b.plant.konvEnergie = "*init*";
      ReadEnergie(b, "", NullStatus());
      auto& e = b.cat.Energietraeger;
      for (int i = 1; i < b.cat.EnergieAnzahl; ++i) e[static_cast<std::size_t>(i)] = e[static_cast<std::size_t>(i + 1)];
      --b.cat.EnergieAnzahl;
      ASSERT_TRUE(WriteEnergie(b, NullStatus()));
    }
    WhenModal([&](QWidget* e) {
      auto* ed = static_cast<TFormEnerEdit*>(e);
      ed->Edit40->setText("Umbenannt");
      {
        const test::OhneSchreibrecht schutz(std::filesystem::path(EnergieDateiPfad(g)));
        ed->ButtonOK->click();
      }
      getippt = ed->isVisible() ? ed->Edit40->text().toStdString() : "";
      ed->ButtonCancel->click();
    });
    f->EnerBearbeitenSpeedButton->click();
    EXPECT_EQ(f->ComboBox3->currentText().toStdString(), traeger);
    f->ButtonOK->click();
  });
  EXPECT_EQ(form.Zeige(SeiteEnergie), 1);
  EXPECT_EQ(getippt, "Umbenannt");
  EXPECT_EQ(g.plant.konvEnergie, traeger);
  EXPECT_EQ(g.cat.Energietraeger[static_cast<std::size_t>(g.plant.EnergieNr)].EnergieName, traeger);
  EXPECT_EQ(g.plant.EnergieNr, 1);
}

TEST_F(Anlage, NewProfileGetsAUniqueName) {
  SetzeAnlage(1);
  G().cat.Profile[2].Name = "Pension (neu)";
  TFormAnlage form;
  form.Fuelle();
  ScopedMessages msgs;
  form.ComboBox1->setCurrentIndex(2);
  WhenModal([](QWidget* e) { test::Click(e, "ButtonOK"); });
  form.SpeedButtonPrfNeu->click();
  ASSERT_EQ(G().cat.ProfilAnzahl, 4);
  std::vector<std::string> namen;
  for (int i = 1; i <= 4; ++i) namen.push_back(G().cat.Profile[static_cast<std::size_t>(i)].Name);
  EXPECT_EQ(std::count(namen.begin(), namen.end(), "Pension (neu)"), 1) << ::testing::PrintToString(namen);
  EXPECT_EQ(std::count(namen.begin(), namen.end(), "Pension"), 1) << ::testing::PrintToString(namen);
  EXPECT_EQ(std::count(namen.begin(), namen.end(), "Pension (neu) (2)"), 1) << ::testing::PrintToString(namen);
}

TEST_F(Anlage, WeiterWalksTheVisiblePagesAndClosesAfterTheLast) {
  SetzeAnlage(1);
  TFormAnlage form;
  ScopedMessages msgs;
  std::vector<std::string> seiten;
  WhenModal([&](QWidget* d) {
    auto* f = static_cast<TFormAnlage*>(d);
    for (int i = 0; i < 10 && f->isVisible(); ++i) {
      seiten.push_back(f->PageControl1->currentWidget()->objectName().toStdString());
      f->SpeedButtonFastForward->click();
    }
  });
  EXPECT_EQ(form.Zeige(0), 1);
  EXPECT_EQ(seiten, (std::vector<std::string>{"TabSheet1", "TabSheet2", "TabSheetZ", "TabSheet4"}));
  EXPECT_TRUE(G().run.WeiterModus);
}

// Ctrl+Tab and Ctrl+Shift+Tab walk exactly the pages the plant shows, for every type with and
// without pool and circulation: from the focus the dialog opens with (OK, outside the pages)
// and from a field inside a page. The circulation and pool pages a plant hides never come up.
TEST_F(Anlage, CtrlTabWalksOnlyThePagesThePlantShows) {
  struct Fall {
    int typ;
    bool pool, zirkulation;
  };
  std::vector<Fall> faelle;
  for (int typ : {1, 3, 6, 8})
    for (bool pool : {false, true})
      for (bool zirkulation : {false, true}) faelle.push_back({typ, pool, zirkulation});
  TFormAnlage form;
  ScopedMessages msgs;
  for (const Fall& f : faelle) {
    SetzeAnlage(f.typ);
    G().plant.Pool = f.pool;
    G().plant.Zirkulation = f.zirkulation;
    if (f.typ == 1) G().plant.BivSpTyp = 0;
    if (f.typ == 6) G().plant.KombiSpTyp = 5;
    std::vector<int> sichtbar, vor, zurueck;
    std::vector<std::string> namen;
    int start = -1, start2 = -1;
    bool fokusAussen = false;
    WhenModal([&](QWidget* d) {
      auto* a = static_cast<TFormAnlage*>(d);
      a->activateWindow();
      QApplication::processEvents();
      sichtbar = test::SichtbareSeiten(a->PageControl1);
      for (int i : sichtbar) namen.push_back(a->PageControl1->widget(i)->objectName().toStdString());
      fokusAussen = QApplication::focusWidget() == a->ButtonOK;
      start = a->PageControl1->currentIndex();
      vor = test::SeitenNachTasten(a->PageControl1, true, 7);
      // From a field of the page in front.
      for (QWidget* w : a->PageControl1->currentWidget()->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
          w->setFocus();
          break;
        }
      start2 = a->PageControl1->currentIndex();
      zurueck = test::SeitenNachTasten(a->PageControl1, false, 7);
      a->done(2);
    });
    form.Zeige(0);
    const std::string fall = "Typ " + std::to_string(f.typ) + (f.pool ? " Pool" : "") +
                             (f.zirkulation ? " Zirkulation" : "");
    const auto drin = [&](const char* seite) {
      return std::find(namen.begin(), namen.end(), seite) != namen.end();
    };
    EXPECT_TRUE(fokusAussen) << fall;
    EXPECT_EQ(drin("TabSheetZ"), f.zirkulation) << fall;
    EXPECT_EQ(drin("TabSheetPool"), f.pool && f.typ != 3) << fall;
    EXPECT_EQ(vor, test::ErwarteteSeiten(sichtbar, start, true, 7)) << fall;
    EXPECT_EQ(zurueck, test::ErwarteteSeiten(sichtbar, start2, false, 7)) << fall;
  }
}

// The energy page shows the heater of the carrier's product line, in German and English
// names; a carrier of none of the four lines leaves the grey area. Every built-in carrier of
// a heater kind gets its picture.
TEST_F(Anlage, EnergyPageShowsTheHeaterOfTheCarriersProductLine) {
  const struct {
    const char* name;
    const char* bild;
  } faelle[] = {
      {"Heizöl Niedertemperaturkessel", "WQ2"},     {"Heizöl Brennwertkessel", "WQ1"},
      {"Erdgas Kessel mit atmosph. Brenner", "WQ2"}, {"Erdgas Brennwert-Kessel", "WQ1"},
      {"Elektroenergie", ""},                        {"Elektro-Wärmepumpe", "WQ4"},
      {"Fernwärme", ""},                             {"Scheitholzkessel", "WQ3"},
      {"Holzpellet-Kessel", "WQ3"},                  {"Gas-Brennwertkessel mit Holzofen", "WQ1"},
      // The English carriers by their English codes.
      {"Heating oil, standard boiler", "WQ2"},       {"Natural gas, condensing boiler", "WQ1"},
      {"Wood pellets", "WQ3"},                       {"Electric heat pump (German grid mix)", "WQ4"},
      {"Electricity (German grid mix)", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(HeizerBildName(f.name), f.bild) << f.name;

  SetzeAnlage(1);
  TFormAnlage form;
  form.Fuelle();
  form.PageControl1->setCurrentWidget(form.TabSheet4);
  const QColor grau(212, 212, 212);
  for (int i = 0; i < form.ComboBox3->count(); ++i) {
    form.ComboBox3->setCurrentIndex(i);
    const std::string name = G().cat.Energietraeger[static_cast<std::size_t>(i + 1)].EnergieName;
    const QImage bild = form.ImageWQ->pixmap().toImage();
    ASSERT_FALSE(bild.isNull()) << name;
    // A picture's white background or the grey area, in the middle of the picture too.
    const bool grauesFeld = bild.pixelColor(2, 2) == grau && bild.pixelColor(bild.width() / 2, bild.height() / 2) == grau;
    EXPECT_EQ(grauesFeld, HeizerBildName(name).empty()) << name;
    // One grab per kind of picture.
    const std::string art = HeizerBildName(name);
    form.show();
    QApplication::processEvents();
    const QString zustand = art.empty() ? QStringLiteral("grau") : QString::fromStdString(art);
    EXPECT_FALSE(test::GrabScreen(&form, "FormAnlage-Energie-" + zustand).isEmpty());
    form.hide();
  }
  for (const char* n : {"WQ1", "WQ2", "WQ3", "WQ4"})
    EXPECT_NE(&LoadResBitmap(n), &ResBitmapPlaceholder()) << n;
}

// A project whose carrier only another language's file holds with its figures (no entry of
// the list has them) shows that carrier, its name and figures, with no entry chosen: OK keeps
// it as it is; choosing an entry takes that entry.
TEST_F(Anlage, ACarrierOutsideTheListIsShownAndKeptUntilAnotherIsChosen) {
  SetzeAnlage(1);
  // The condensing boiler as the other file holds it: one figure no entry here has.
  ASSERT_TRUE(SelectEnergie(G(), 5));
  PlantState& p = G().plant;
  p.EnergieNr = -1;
  p.konvNutzgradWinter = 104;
  G().run.ProjektGeaendert = false;
  const auto vorher = PlantZeilen(p);
  TFormAnlage form;
  ScopedMessages msgs;
  WhenModal([&form](QWidget* d) {
    EXPECT_EQ(form.ComboBox3->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox3->placeholderText(), "Erdgas Brennwert-Kessel");
    EXPECT_EQ(form.LabelE41->text(), "m3 Gas");
    EXPECT_EQ(form.LabelE44->text(), "104");
    EXPECT_EQ(form.LabelE46->text(), "70");
    EXPECT_FALSE(form.EnerBearbeitenSpeedButton->isEnabled());
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    EXPECT_FALSE(test::GrabScreen(&form, "FormAnlage-Energie-ausserhalb").isEmpty());
    test::Click(d, "ButtonOK");
  });
  EXPECT_EQ(form.Zeige(), 1);
  EXPECT_EQ(PlantZeilen(G().plant), vorher);
  EXPECT_FALSE(G().run.ProjektGeaendert);
  WhenModal([&form](QWidget* d) {
    form.ComboBox3->setCurrentIndex(4);
    EXPECT_EQ(form.LabelE44->text(), "103");
    test::Click(d, "ButtonOK");
  });
  EXPECT_EQ(form.Zeige(), 1);
  EXPECT_EQ(G().plant.EnergieNr, 5);
  EXPECT_EQ(G().plant.konvEnergie, G().cat.Energietraeger[5].EnergieName);
  EXPECT_EQ(G().plant.konvNutzgradWinter, 103);
  EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
}

TEST_F(Anlage, GrabsOfEveryPageForThreePlantTypes) {
  TFormAnlage form;
  for (int typ : {1, 6, 8}) {
    SetzeAnlage(typ);
    G().plant.Pool = typ != 6;
    G().plant.HeizQnorm = 6000;
    G().plant.Heizwaermebedarf = 9000000;
    form.Fuelle();
    form.resize(form.minimumSize());
    form.show();
    for (int i = 0; i < form.PageControl1->count(); ++i) {
      if (!form.PageControl1->isTabVisible(i)) continue;
      form.PageControl1->setCurrentIndex(i);
      QApplication::processEvents();
      EXPECT_FALSE(test::GrabScreen(&form, QString("FormAnlage-typ%1-%2").arg(typ).arg(form.PageControl1->widget(i)->objectName()))
                       .isEmpty());
    }
    form.hide();
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// A year run, the plant shown and confirmed with OK unchanged, the same year run again: the
// monthly results are bit for bit the same.
TEST(AnlageLauf, OkWithoutEditsSimulatesExactlyAsBefore) {
  for (int typ : {1, 6, 8}) {
    test::SimWelt w;
    if (typ != 1) test::SetzeAnlage(*w.g, typ, typ == 8);
    w.g->plant.PoolVol = 40.0f;  // a pool of 0 m³ is refused by the dialog's check
    if (typ != 1) {
      // The annual demand the heating design implies: a plant whose design the dialog's check keeps.
      ResultState r;
      CalcHeizbedarfMonat(r, w.g->loc, w.g->plant.HeizQnorm, w.g->plant.HeizTnorm, w.g->plant.Heizgrenztemp);
      w.g->plant.Heizwaermebedarf = r.HeizbedarfMonat[13];
    }
    G() = *w.g;
    auto lauf = [] {
      auto s = std::make_unique<SimState>();
      EXPECT_EQ(RunSimSilent(G(), *s), SimErgebnis::Fertig);
      const ResultState& r = G().results;
      return std::vector<TMonatsArray>{r.SolarertragMonat, r.BrennstoffMonat, r.WWBedarfMonat, r.HeizbedarfMonat};
    };
    const auto vorher = lauf();
    ScopedMessages msgs;
    TFormAnlage form;
    WhenModal([](QWidget* d) {
      test::Click(d, "ButtonOK");
      if (d->isVisible()) test::Click(d, "ButtonCancel");
    });
    ASSERT_EQ(form.Zeige(), 1) << "typ " << typ << ": " << msgs->All();
    const auto nachher = lauf();
    ASSERT_EQ(nachher.size(), vorher.size());
    for (std::size_t i = 0; i < vorher.size(); ++i)
      EXPECT_EQ(std::memcmp(nachher[i].data(), vorher[i].data(), sizeof(TMonatsArray)), 0) << "typ " << typ << " array " << i;
  }
  G() = TavState{};
}

// The monthly arrays a year run fills.
std::vector<TMonatsArray> Jahreslauf() {
  auto s = std::make_unique<SimState>();
  EXPECT_EQ(RunSimSilent(G(), *s), SimErgebnis::Fertig);
  std::vector<TMonatsArray> t;
  for (TMonatswert k : ResultState::SummenArrays) t.push_back(G().results.SimMonatswerte(k));
  return t;
}

// The hot-water plant of the simulation tests with the figures a heating circuit, a second
// store and a fresh-water station need, should the dialog make it one of those.
void MitHeizkreis(test::SimWelt& w) {
  PlantState& p = w.g->plant;
  p.HeizQnorm = 15000;
  p.HeizTvor100 = 55;
  p.HeizTrck100 = 40;
  p.Heiztemp = 30;
  p.Heiztauscherleistung = 5000;
  p.HeiztauscherDeltaT = 10;
  p.FWEnennleistung = 30000;
  p.FWEdTmin = 5;
  p.Speicher2vol = 150;
}

// A heating plant set in the dialog (type, combi store kind, annual demand, its power by "»"),
// then saved and loaded: the year run gives the same table as before the save, for every plant
// the dialog offers with a space-heating circuit.
TEST(AnlageLauf, SetInTheDialogSavedAndLoadedSimulatesAsBefore) {
  TempDir dir;
  test::SimWelt w;
  MitHeizkreis(w);
  w.g->folders.DatenDir = dir.path().string() + "/";
  w.g->settings.ProjektNummer = 1;
  // The plants with a heating circuit (its design shown), from the dialog's own buttons: type,
  // and combi store kind where the type has them.
  std::vector<std::pair<QString, QString>> anlagen;
  G() = *w.g;
  TFormAnlage form;
  JedeAngeboteneAnlage(form, [&](QRadioButton* typ, QRadioButton* kombi) {
    if (!form.GroupBox6->isHidden()) anlagen.emplace_back(typ->objectName(), kombi ? kombi->objectName() : QString());
  });
  ASSERT_EQ(anlagen.size(), 5u);  // three combi stores, types 7 and 8
  test::FakeDienste dienste;
  for (const auto& [typ, kombi] : anlagen) {
    const std::string fall = (typ + " " + kombi).toStdString();
    G() = *w.g;
    ScopedMessages msgs;
    WhenModal([&, typ = typ, kombi = kombi](QWidget* d) {
      Aktiviere(d);
      auto* f = static_cast<TFormAnlage*>(d);
      Klick(f->findChild<QRadioButton*>(typ));
      if (!kombi.isEmpty()) Klick(f->findChild<QRadioButton*>(kombi));
      KlickSeite(f->PageControl1, f->TabSheetSolHeiz);
      TippeIn(f->EditQheiz, "12000");
      Taste(Qt::Key_Tab);
      if (!f->SpeedButton2kW->isHidden()) Klick(f->SpeedButton2kW);
      Klick(f->ButtonOK);
      if (f->isVisible()) f->ButtonCancel->click();
    });
    ASSERT_EQ(form.Zeige(), 1) << fall << ": " << msgs->All();
    const int heizkreis = G().plant.HeizkreisTyp;
    const auto vorher = Jahreslauf();
    ASSERT_TRUE(WriteProjektDat(G().folders.DatenDir + "Projekte.dat", G(), dienste)) << fall << ": " << msgs->All();
    LoadProjekt(G(), dienste);
    EXPECT_EQ(G().plant.HeizkreisTyp, heizkreis) << fall;
    const auto nachher = Jahreslauf();
    for (std::size_t i = 0; i < vorher.size(); ++i)
      EXPECT_EQ(std::memcmp(nachher[i].data(), vorher[i].data(), sizeof(TMonatsArray)), 0)
          << fall << " array " << static_cast<int>(ResultState::SummenArrays[i]);
  }
  G() = TavState{};
}

// Type 7 chosen in the dialog without visiting "Solares Heizen", beside an annual demand of 0:
// the power 0, and the year books no heating demand and no solar heating.
TEST(AnlageLauf, TypeSevenWithoutAnnualDemandHeatsNothing) {
  test::SimWelt w;
  MitHeizkreis(w);
  w.g->plant.Heizwaermebedarf = 0;
  G() = *w.g;
  TFormAnlage form;
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    Aktiviere(d);
    auto* f = static_cast<TFormAnlage*>(d);
    Klick(f->RadioButtonA7);
    Klick(f->ButtonOK);
  });
  ASSERT_EQ(form.Zeige(), 1) << msgs->All();
  ASSERT_EQ(G().plant.AnlagenTypNr, 7);
  EXPECT_EQ(G().plant.HeizQnorm, 0.0f);
  Jahreslauf();
  EXPECT_EQ(G().results.HeizbedarfMonat[13], 0.0f);
  EXPECT_EQ(G().results.SolHeizenMonat[13], 0.0f);
  EXPECT_GT(G().results.SolarertragMonat[13], 0.0f);
  EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  G() = TavState{};
}

// The plant dialog from the main window's commands: the first showing on the plant type, each
// later one on the page it was left on; "Energie" on the energy page.
TEST(AnlageSeiten, LaterShowingsKeepTheLastPage) {
  test::AppFixture app;
  VerbindeFenster(*app.window);
  app.window->show();
  auto* anlage = app.window->findChild<QAction*>("Anlage");
  auto* energie = app.window->findChild<QAction*>("Energie");
  auto* knopf = app.window->findChild<QToolButton*>("SpeedButtonAnlage");
  ASSERT_TRUE(anlage && energie && knopf);
  // Opens the dialog through `befehl`, notes the page it shows, clicks `seite`'s tab (when
  // given) and cancels.
  auto zeige = [](const std::function<void()>& befehl, const char* seite = nullptr) {
    std::string gezeigt;
    WhenModal([&](QWidget* d) {
      Aktiviere(d);
      auto* f = static_cast<TFormAnlage*>(d);
      gezeigt = f->PageControl1->currentWidget()->objectName().toStdString();
      if (seite) KlickSeite(f->PageControl1, f->findChild<QWidget*>(seite));
      Klick(f->ButtonCancel);
    });
    befehl();
    return gezeigt;
  };
  EXPECT_EQ(zeige([&] { anlage->trigger(); }, "TabSheet2"), "TabSheet1");
  EXPECT_EQ(zeige([&] { anlage->trigger(); }), "TabSheet2");
  EXPECT_EQ(zeige([&] { knopf->click(); }), "TabSheet2");
  EXPECT_EQ(zeige([&] { energie->trigger(); }), "TabSheet4");
  EXPECT_EQ(zeige([&] { anlage->trigger(); }), "TabSheet4");
  SimCommandHooks() = SimHooks{};
  ProjektCommandHooks() = ProjektHooks{};
}

}  // namespace
}  // namespace tav
