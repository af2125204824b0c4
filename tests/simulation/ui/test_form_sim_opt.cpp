// The options dialog as a table: OK, Enter, Cancel and Escape, entries out of range (the
// field's message, the dialog stays open), the spin buttons and the slider labels.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "foundation/TavVar.h"
#include "foundation/ui/ModalDriver.h"
#include "simulation/ui/FormSimOpt.h"
#include "support/ScriptedMessages.h"
#include "support/gui/GrabScreen.h"
#include "support/gui/Lesefolge.h"
#include "support/gui/Tasten.h"

namespace tav {
namespace {

// The three stored options, compared as one triple: steps (ZeitZoom), years (SimJahre) and the
// factor in tenths (KAfaktor, so 20 shows as "2,0" and "2,5" stores 25). The defaulted operator==
// lets EXPECT_EQ compare whole triples.
struct Werte {
  int zoom, jahre, faktor;
  bool operator==(const Werte&) const = default;
};

// One table row: the stored values set before the dialog opens, the actions run while it is modal,
// the result exec() must return, the stored values afterwards, and every message text in the order
// shown.
struct Fall {
  const char* name;
  Werte vorher;
  std::function<void(TFormSimOpt&)> bediene;  // runs inside the open dialog, must close it
  int ergebnis;
  Werte nachher;
  std::vector<std::string> meldungen;
};

// A null zoom or factor leaves that field as the dialog filled it from the stored values. The year
// choice is always set: true checks one year (1 in Werte), false checks three (3).
void Setze(TFormSimOpt& d, const char* zoom, bool einJahr, const char* faktor) {
  if (zoom) d.Edit1->setText(zoom);
  (einJahr ? d.RadioButton1Jahr : d.RadioButton3Jahre)->setChecked(true);
  if (faktor) d.EditKAfaktor->setText(faktor);
}

// OK with a bad entry: the dialog stays open with the field reset; then Cancel.
std::function<void(TFormSimOpt&)> Abgewiesen(const char* zoom, const char* faktor, QString zoomDanach,
                                             QString faktorDanach) {
  // Captures by value because the lambda is kept in the table and runs later, inside the modal
  // callback. After OK the refused field must show the given text: the steps field its previous
  // value, the factor field the broken limit, or its previous value when no number was typed.
  return [=](TFormSimOpt& d) {
    Setze(d, zoom, true, faktor);
    d.ButtonOK->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Edit1->text(), zoomDanach);
    EXPECT_EQ(d.EditKAfaktor->text(), faktorDanach);
    // Cancel closes the still-open dialog, so these rows expect mrCancel and unchanged stored
    // values.
    d.ButtonCancel->click();
  };
}

TEST(FormSimOpt, StoresAllThreeOnOkAndEnterAndNothingOnCancel) {
  const Werte standard{8, 3, 20};
  const std::vector<Fall> faelle = {
      {"OK", standard,
       [](TFormSimOpt& d) {
         // Moving the slider also sets the steps, so 12 is stored. "2,5" with one year gives {12,
         // 1, 25}.
         d.TrackBar1->setValue(12);
         Setze(d, nullptr, true, "2,5");
         d.ButtonOK->click();
       },
       mrOk, {12, 1, 25}, {}},
      {"Enter in the steps field", {10, 1, 20},
       [](TFormSimOpt& d) {
         // Three years (false) and factor "1,4" give {6, 3, 14}. Enter in the steps field must
         // close the dialog as OK.
         Setze(d, "6", false, "1,4");
         d.Edit1->setFocus();
         test::Key(d.Edit1, Qt::Key_Return);
       },
       mrOk, {6, 3, 14}, {}},
      {"Enter on the slider", standard,
       [](TFormSimOpt& d) {
         // Key_Enter is the keypad key, as opposed to Key_Return. On the slider it must also close
         // as OK, storing 15 steps and 30 for "3".
         Setze(d, nullptr, true, "3");
         d.TrackBar1->setValue(15);
         test::Key(d.TrackBar1, Qt::Key_Enter);
       },
       mrOk, {15, 1, 30}, {}},
      {"Cancel", standard,
       [](TFormSimOpt& d) {
         // Cancel after every field was edited must leave all three stored values as they were.
         Setze(d, "12", true, "2,9");
         d.ButtonCancel->click();
       },
       mrCancel, standard, {}},
      {"Escape goes to Cancel from any control, a second one cancels", standard,
       [](TFormSimOpt& d) {
         Setze(d, "12", true, "2,9");
         d.activateWindow();
         // Each Escape only moves the focus to Cancel. The dialog stays open, whichever control
         // held the focus.
         for (QWidget* w : std::initializer_list<QWidget*>{d.Edit1, d.TrackBar1, d.RadioButton1Jahr, d.ButtonOK}) {
           w->setFocus();
           test::Key(w, Qt::Key_Escape);
           EXPECT_TRUE(d.isVisible()) << w->objectName().toStdString();
           EXPECT_TRUE(d.ButtonCancel->hasFocus()) << w->objectName().toStdString();
         }
         // Escape resets nothing, so the typed steps survive four Escapes.
         EXPECT_EQ(d.Edit1->text(), "12");
         // Only Escape while Cancel has the focus closes the dialog as cancelled.
         test::Key(d.ButtonCancel, Qt::Key_Escape);
       },
       mrCancel, standard, {}},
      {"steps below 5", standard, Abgewiesen("4", "2,0", "8", "2,0"), mrCancel, standard,
       {"4 liegt unter dem Minimumwert 5"}},
      {"steps above 15", standard, Abgewiesen("16", "2,0", "8", "2,0"), mrCancel, standard,
       {"16 liegt über dem Maximumwert 15"}},
      {"steps not a number", standard, Abgewiesen("x", "2,0", "8", "2,0"), mrCancel, standard,
       {"String enthält keine Zahl"}},
      {"factor below 1,1", standard, Abgewiesen("9", "1,0", "9", "1,1"), mrCancel, standard,
       {"minimal erforderlicher Wert: 1,1"}},
      {"factor above 3,0", standard, Abgewiesen("9", "3,5", "9", "3,0"), mrCancel, standard,
       {"maximal zulässiger Wert: 3,0"}},
      {"factor not a number", standard, Abgewiesen("9", "abc", "9", "2,0"), mrCancel, standard,
       {"String enthält keine Zahl"}},
      {"a bad factor set right, then OK", standard,
       [](TFormSimOpt& d) {
         // 0,5 lies below the factor's minimum.
         Setze(d, "9", true, "0,5");
         // The first OK refuses 0,5, shows the minimum message and puts "1,1" in the field.
         d.ButtonOK->click();
         // The second OK stores 11 and shows no further message.
         d.ButtonOK->click();  // the field now holds the least factor
       },
       mrOk, {9, 1, 11}, {"minimal erforderlicher Wert: 1,1"}},
      {"spin buttons step in tenths between 1,0 and 3,0; OK names the 1,0", standard,
       [](TFormSimOpt& d) {
         Setze(d, nullptr, true, "2,9");
         // 2,9 plus two tenths stops at 3,0: the second click does not reach 3,1.
         d.SpeedButtonupf->click();
         d.SpeedButtonupf->click();
         EXPECT_EQ(d.EditKAfaktor->text(), "3,0");
         d.EditKAfaktor->setText("1,2");
         // From 1,2 the Down key gives 1,1, then 1,0, then stays at 1,0. The keys' lower end is
         // 1,0, a tenth below the value OK accepts.
         for (int i = 0; i < 3; ++i) test::Key(d.EditKAfaktor, Qt::Key_Down);
         EXPECT_EQ(d.EditKAfaktor->text(), "1,0");
         d.ButtonOK->click();
         // OK refuses the 1,0, names the 1,1 and sets it, so the second OK stores 11.
         EXPECT_EQ(d.EditKAfaktor->text(), "1,1");
         d.ButtonOK->click();
       },
       mrOk, {8, 1, 11}, {"minimal erforderlicher Wert: 1,1"}},
      {"a stored factor beyond 1,1..3,0 is kept by OK; the up arrow keeps it, the down arrow steps it to 3,9",
       {8, 3, 40},
       [](TFormSimOpt& d) {
         // A stored 40 is shown unchanged, even though it lies outside 1,1..3,0.
         EXPECT_EQ(d.EditKAfaktor->text(), "4,0");
         d.SpeedButtonupf->click();
         // At or above the keys' 3,0 end, the up arrow leaves the text as it is.
         EXPECT_EQ(d.EditKAfaktor->text(), "4,0");
         d.SpeedButtondnf->click();
         EXPECT_EQ(d.EditKAfaktor->text(), "3,9");
         d.EditKAfaktor->setText("4,0");
         // With the text back at 4,0, OK stores 40 without a message.
         d.ButtonOK->click();
       },
       mrOk, {8, 3, 40}, {}},
      {"the down arrow's 3,9 from a stored 4,0 is named by OK and set to 3,0", {8, 3, 40},
       [](TFormSimOpt& d) {
         d.SpeedButtondnf->click();
         // The arrow's 3,9 is refused by the first OK with the maximum message, which sets 3,0.
         // The second OK stores 30.
         d.ButtonOK->click();
         d.ButtonOK->click();
       },
       mrOk, {8, 3, 30}, {"maximal zulässiger Wert: 3,0"}},
      {"a stored factor of 1,0: the up arrow raises it to 1,1, the down arrow leaves it", {8, 3, 10},
       [](TFormSimOpt& d) {
         EXPECT_EQ(d.EditKAfaktor->text(), "1,0");
         d.SpeedButtondnf->click();
         // Down from 1,0 stays at 1,0. Up gives 1,1, which OK stores as 11 with no message.
         EXPECT_EQ(d.EditKAfaktor->text(), "1,0");
         d.SpeedButtonupf->click();
         EXPECT_EQ(d.EditKAfaktor->text(), "1,1");
         d.ButtonOK->click();
       },
       mrOk, {8, 3, 11}, {}},
      {"the labels set the slider's ends", standard,
       [](TFormSimOpt& d) {
         // geklickt is emitted directly, as a click would emit it. Label4 sets the slider's top
         // end (15), Label3 its bottom end (5).
         emit d.Label4->geklickt();
         EXPECT_EQ(d.Edit1->text(), "15");
         emit d.Label3->geklickt();
         EXPECT_EQ(d.Edit1->text(), "5");
         d.ButtonOK->click();
       },
       mrOk, {5, 3, 20}, {}},
      {"an old project's 2 steps shows as 5", {2, 1, 20},
       [](TFormSimOpt& d) {
         // A stored 2 below the slider's 5..15 range is shown as 5. Cancel keeps the stored 2.
         EXPECT_EQ(d.Edit1->text(), "5");
         EXPECT_EQ(d.TrackBar1->value(), 5);
         EXPECT_TRUE(d.RadioButton1Jahr->isChecked());
         d.ButtonCancel->click();
       },
       mrCancel, {2, 1, 20}, {}},
  };

  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::ScopedMessages msgs;
    auto& g = G();
    // Each row starts from its own stored values and a new dialog, so no row depends on an earlier
    // one.
    g.plant.ZeitZoom = static_cast<std::uint8_t>(f.vorher.zoom);
    g.plant.Projekt.ZeitZoom = g.plant.ZeitZoom;
    g.settings.SimJahre = static_cast<std::uint8_t>(f.vorher.jahre);
    g.plant.KAfaktor = static_cast<std::uint16_t>(f.vorher.faktor);
    TFormSimOpt dialog;
    bool bedient = false;
    // Runs once the dialog is modal. bedient records that the modal window really was this dialog.
    test::WhenModal([&](QWidget* offen) {
      bedient = offen == &dialog;
      f.bediene(dialog);
      // 99 matches no row's expected result, so a row whose actions leave the dialog open fails
      // instead of blocking exec().
      if (dialog.isVisible()) dialog.done(99);  // the case did not close it
    });
    const int ergebnis = dialog.exec();
    EXPECT_TRUE(bedient);
    EXPECT_EQ(ergebnis, f.ergebnis);
    EXPECT_EQ((Werte{g.plant.ZeitZoom, g.settings.SimJahre, g.plant.KAfaktor}), f.nachher)
        << g.plant.ZeitZoom + 0 << " " << g.settings.SimJahre + 0 << " " << g.plant.KAfaktor;
    EXPECT_EQ(g.plant.Projekt.ZeitZoom, ergebnis == mrOk ? f.nachher.zoom : f.vorher.zoom);
    std::vector<std::string> texte;
    for (const auto& m : msgs->shown) texte.push_back(m.text);
    EXPECT_EQ(texte, f.meldungen);
  }
}

// The dialog is made once and kept: an opening closed through Cancel (Escape twice, or a
// click) must not leave Cancel the default of the next ones, where Enter closes as OK.
TEST(FormSimOpt, EnterStoresAfterAnOpeningClosedThroughCancel) {
  // A way to close an opening through Cancel.
  struct Schluss {
    const char* name;
    std::function<void(TFormSimOpt&)> abbrechen;
  };
  const std::vector<Schluss> schluesse = {
      {"Escape twice", [](TFormSimOpt& d) {
         // The first Escape moves the focus to Cancel, the second, on Cancel, cancels.
         test::Key(d.TrackBar1, Qt::Key_Escape);
         test::Key(d.ButtonCancel, Qt::Key_Escape);
       }},
      {"a click on Cancel", [](TFormSimOpt& d) {
         // The focus is given with the mouse reason before the click, as a real click on Cancel
         // does.
         d.ButtonCancel->setFocus(Qt::MouseFocusReason);
         d.ButtonCancel->click();
       }},
  };
  struct Eingabe {
    const char* name;
    std::function<void(TFormSimOpt&)> enter;
    Werte erwartet;
  };
  const std::vector<Eingabe> eingaben = {
      {"Enter on the slider", [](TFormSimOpt& d) {
         // The years are not touched and stay at the stored 3, so the expected triple is {13, 3,
         // 24}.
         d.TrackBar1->setValue(13);
         d.EditKAfaktor->setText("2,4");
         d.TrackBar1->setFocus();
         test::Key(d.TrackBar1, Qt::Key_Return);
       }, {13, 3, 24}},
      {"Enter in the steps field", [](TFormSimOpt& d) {
         d.Edit1->setText("7");
         d.EditKAfaktor->setText("1,6");
         d.Edit1->setFocus();
         test::Key(d.Edit1, Qt::Key_Return);
       }, {7, 3, 16}},
  };
  TFormSimOpt dialog;  // one instance, opened again and again as the program keeps it
  for (const Schluss& s : schluesse) {
    for (const Eingabe& e : eingaben) {
      SCOPED_TRACE(std::string(s.name) + ", then " + e.name);
      test::ScopedMessages msgs;
      auto& g = G();
      g.plant.ZeitZoom = 10;
      g.settings.SimJahre = 3;
      g.plant.KAfaktor = 20;
      // The same dialog object is closed through Cancel before each Enter case, on every pass.
      test::WhenModal([&](QWidget*) { s.abbrechen(dialog); });
      EXPECT_EQ(dialog.exec(), mrCancel);
      EXPECT_EQ((Werte{g.plant.ZeitZoom, g.settings.SimJahre, g.plant.KAfaktor}), (Werte{10, 3, 20}));
      // Two OK openings follow each Cancel opening. The second shows that an OK closing does not
      // disturb the default button either.
      for (int mal = 0; mal < 2; ++mal) {  // and again after an opening closed as OK
        g.plant.ZeitZoom = 10;
        g.plant.KAfaktor = 20;
        test::WhenModal([&](QWidget*) {
          // Had Cancel stayed the default after the cancelled opening, Enter would cancel here
          // instead of storing.
          EXPECT_TRUE(dialog.ButtonOK->isDefault());
          EXPECT_FALSE(dialog.ButtonCancel->isDefault());
          e.enter(dialog);
          if (dialog.isVisible()) dialog.done(99);
        });
        EXPECT_EQ(dialog.exec(), mrOk);
        EXPECT_EQ((Werte{g.plant.ZeitZoom, g.settings.SimJahre, g.plant.KAfaktor}), e.erwartet);
        EXPECT_EQ(g.plant.Projekt.ZeitZoom, e.erwartet.zoom);
      }
      EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
    }
  }
}

// The factor's arrows as the design steps them, the field entered with Tab: the keys in the
// field and the arrow buttons step a tenth between 1,0 and 3,0, and leaving the field with Tab
// names a factor outside 1,1..3,0 and sets the limit; an arrow's step counts as the user's
// change, so OK keeps the limit.
TEST(FormSimOpt, ArrowsStepAsDesignedAndLeavingTheFieldNamesTheLimit) {
  // A row gives the stored factor, the arrow presses, the text shown before leaving, the message
  // on leaving, the text after leaving, and the stored result. For example 12 with three downs
  // shows 1,1, then 1,0, then 1,0; Tab names the minimum and sets 1,1, and OK stores 11.
  const struct {
    int gespeichert;
    std::vector<int> pfeile;  // +1 up, -1 down; keys in the field, then the buttons alike
    const char* gezeigt;
    const char* meldung;  // on leaving; nullptr none
    const char* danach;
    int ok;
  } faelle[] = {
      {11, {-1}, "1,0", "minimal erforderlicher Wert: 1,1", "1,1", 11},
      {12, {-1, -1, -1}, "1,0", "minimal erforderlicher Wert: 1,1", "1,1", 11},
      {40, {-1}, "3,9", "maximal zulässiger Wert: 3,0", "3,0", 30},
      {40, {+1}, "4,0", "maximal zulässiger Wert: 3,0", "3,0", 30},
      {29, {+1, +1}, "3,0", nullptr, "3,0", 30},
      {20, {+1, -1, -1}, "1,9", nullptr, "1,9", 19},
  };
  // Each row runs twice, first with the Up/Down keys in the field and then with the arrow buttons,
  // and must end the same both ways.
  for (const bool knoepfe : {false, true}) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::to_string(f.gespeichert) + (knoepfe ? " buttons" : " keys"));
      test::ScopedMessages msgs;
      G().plant.KAfaktor = static_cast<std::uint16_t>(f.gespeichert);
      G().plant.ZeitZoom = 10;
      TFormSimOpt d;
      std::string gezeigt, danach;
      test::WhenModal([&](QWidget*) {
        while (!d.EditKAfaktor->hasFocus() && QApplication::focusWidget()) test::Taste(Qt::Key_Tab);
        for (const int p : f.pfeile) {
          if (knoepfe) test::Klick(p > 0 ? d.SpeedButtonupf : d.SpeedButtondnf);
          else test::Taste(p > 0 ? Qt::Key_Up : Qt::Key_Down);
        }
        gezeigt = d.EditKAfaktor->text().toStdString();
        // Leaving the field with Tab runs its check. A 4,0 that the up arrow kept is still named
        // here, because the arrow press counts as a change.
        test::Taste(Qt::Key_Tab);
        danach = d.EditKAfaktor->text().toStdString();
        test::Klick(d.ButtonOK);
        if (d.isVisible()) d.done(99);
      });
      EXPECT_EQ(d.exec(), mrOk);
      EXPECT_EQ(gezeigt, f.gezeigt);
      EXPECT_EQ(danach, f.danach);
      std::vector<std::string> texte;
      for (const auto& m : msgs->shown) texte.push_back(m.text);
      EXPECT_EQ(texte, f.meldung ? std::vector<std::string>{f.meldung} : std::vector<std::string>{});
      EXPECT_EQ(G().plant.KAfaktor, f.ok);
    }
  }
}

// Every field of the dialog's widget tree: a figure typed far beyond its range is shown
// whole while typing and, on leaving, taken or named with a message, never cut (the step
// count took three characters, the factor five).
TEST(FormSimOpt, AFigureBeyondAFieldsRangeIsShownWholeAndNamed) {
  // The probe dialog serves only to list the editable line edits, skipping the ones inside spin
  // boxes. Each case then opens a fresh dialog and finds its field by name.
  TFormSimOpt probe;
  std::vector<QString> namen;
  for (const QLineEdit* e : probe.findChildren<QLineEdit*>())
    if (!e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget())) namen.push_back(e->objectName());
  ASSERT_GE(namen.size(), 2u);
  for (const QString& name : namen) {
    // A figure far above any range, one far below, and zero.
    for (const QString getippt : {"987654321", "-987654321", "0"}) {
      SCOPED_TRACE(name.toStdString() + " " + getippt.toStdString());
      test::ScopedMessages msgs;
      G().plant.KAfaktor = 20;
      G().plant.ZeitZoom = 10;
      TFormSimOpt d;
      auto* feld = d.findChild<QLineEdit*>(name);
      QString gezeigt, danach;
      test::WhenModal([&](QWidget*) {
        // At most 20 Tabs, so a field that Tab never reaches fails the test instead of looping.
        for (int i = 0; i < 20 && !feld->hasFocus() && QApplication::focusWidget(); ++i) test::Taste(Qt::Key_Tab);
        // Ctrl+A selects the whole text, so the typed figure replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), getippt);
        gezeigt = feld->text();
        test::Taste(Qt::Key_Tab);
        danach = feld->text();
        d.done(99);
      });
      d.exec();
      // The whole figure must show while typing. A length limit would cut "987654321" to three or
      // five characters.
      EXPECT_EQ(gezeigt.toStdString(), getippt.toStdString());
      // On leaving, either the figure stays as typed, or at least one message was shown.
      EXPECT_TRUE(danach == getippt || !msgs->shown.empty()) << danach.toStdString();
    }
  }
}

// Leaving a field towards Cancel, by Escape or by a click, checks it as any other leaving does:
// the limit's message and the field the limit; Cancel then stores nothing.
TEST(FormSimOpt, LeavingAFieldTowardsCancelNamesItsLimit) {
  const struct {
    const char* feld;
    const char* getippt;
    const char* meldung;
    const char* danach;
  } faelle[] = {{"Edit1", "4", "4 liegt unter dem Minimumwert 5", "10"},
                {"EditKAfaktor", "0,5", "minimal erforderlicher Wert: 1,1", "1,1"}};
  for (const auto& c : faelle) {
    for (const bool klick : {false, true}) {
      SCOPED_TRACE(std::string(c.feld) + (klick ? " click" : " Escape"));
      test::ScopedMessages msgs;
      G().plant.KAfaktor = 20;
      G().plant.ZeitZoom = 10;
      TFormSimOpt d;
      auto* feld = d.findChild<QLineEdit*>(c.feld);
      QString danach;
      test::WhenModal([&](QWidget*) {
        for (int i = 0; i < 20 && !feld->hasFocus() && QApplication::focusWidget(); ++i) test::Taste(Qt::Key_Tab);
        test::Tippe(c.getippt);
        // Moving to Cancel by a click or by Escape must both trigger the field's check on leaving.
        if (klick) test::Klick(d.ButtonCancel);
        else test::Taste(Qt::Key_Escape);
        danach = feld->text();
        // Closes the dialog through Cancel if the way out left it open.
        if (d.isVisible()) d.ButtonCancel->click();
      });
      EXPECT_EQ(d.exec(), mrCancel);
      // Exactly one message: the check must not run a second time as Cancel closes.
      ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
      EXPECT_NE(msgs->shown[0].text.find(c.meldung), std::string::npos) << msgs->All();
      EXPECT_EQ(danach.toStdString(), c.danach);
      // Cancel stores nothing, even though the check reset the field.
      EXPECT_EQ(G().plant.KAfaktor, 20);
      EXPECT_EQ(G().plant.ZeitZoom, 10);
    }
  }
}

// The options dialog over its widget tree: Escape then Enter from every control Tab reaches
// cancels and changes nothing; Enter on each button does what its click does; OK without a
// change keeps a stored factor at the file's bound (25,5), and Tab through every field, then
// OK, changes only what the field's check on leaving changes, with its message.
TEST(FormSimOpt, KeysOverItsControls) {
  // Sets the stored values, opens a new dialog, runs tue inside it and forces it closed with 99 if
  // it is still open. It returns what exec() returned.
  const auto oeffne = [](int faktor, const std::function<void(TFormSimOpt&)>& tue) {
    G().plant.ZeitZoom = 10;
    G().settings.SimJahre = 3;
    G().plant.KAfaktor = static_cast<std::uint16_t>(faktor);
    TFormSimOpt d;
    test::WhenModal([&](QWidget*) {
      tue(d);
      if (d.isVisible()) d.done(99);
    });
    return d.exec();
  };
  std::vector<std::string> stationen;
  // The Tab order is taken from the slider, where the dialog starts with the focus. The stops are
  // recorded by name, so each later opening, a new dialog, can find them again.
  oeffne(20, [&](TFormSimOpt& d) {
    for (QWidget* w : test::TabFolge(d.TrackBar1)) stationen.push_back(w->objectName().toStdString());
    d.reject();
  });
  EXPECT_EQ(stationen.size(), 6u);  // the two radio buttons are one stop
  // Tabs at most 20 times until the named widget has the focus. The result says whether it got
  // there.
  const auto erreiche = [](TFormSimOpt&, const std::string& name) {
    for (int i = 0; i < 20 && QApplication::focusWidget()->objectName().toStdString() != name; ++i)
      test::Taste(Qt::Key_Tab);
    return QApplication::focusWidget()->objectName().toStdString() == name;
  };
  for (const std::string& st : stationen) {
    SCOPED_TRACE(st);
    test::ScopedMessages msgs;
    bool erreicht = false;
    EXPECT_EQ(oeffne(20, [&](TFormSimOpt& d) {
                erreicht = erreiche(d, st);
                // Escape moves the focus to Cancel. Return then presses Cancel, unless the Escape
                // already closed the dialog.
                test::Taste(Qt::Key_Escape);
                if (d.isVisible()) test::Taste(Qt::Key_Return);
              }),
              mrCancel);
    EXPECT_TRUE(erreicht);
    EXPECT_EQ(G().plant.KAfaktor, 20);
    EXPECT_EQ(G().plant.ZeitZoom, 10);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
  for (const char* knopf : {"ButtonOK", "ButtonCancel"}) {
    SCOPED_TRACE(knopf);
    std::vector<std::string> geklickt;
    const int r = oeffne(20, [&](TFormSimOpt& d) {
      // Records every click, so Return on a focused button must click exactly that button and no
      // other.
      for (QPushButton* b : {d.ButtonOK, d.ButtonCancel})
        QObject::connect(b, &QPushButton::clicked, &d, [&geklickt, b] { geklickt.push_back(b->objectName().toStdString()); });
      erreiche(d, knopf);
      test::Taste(Qt::Key_Return);
    });
    EXPECT_EQ(geklickt, std::vector<std::string>{knopf});
    EXPECT_EQ(r, std::string(knopf) == "ButtonOK" ? mrOk : mrCancel);
  }
  {
    test::ScopedMessages msgs;
    // A stored 255 is far above 3,0. OK without any leaving of the field keeps it unchanged and
    // shows no message.
    EXPECT_EQ(oeffne(255, [](TFormSimOpt& d) { test::Klick(d.ButtonOK); }), mrOk);
    EXPECT_EQ(G().plant.KAfaktor, 255);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
  {
    test::ScopedMessages msgs;
    EXPECT_EQ(oeffne(255, [](TFormSimOpt& d) {
                // Tabbing through to OK leaves the factor field. Its check names the maximum and
                // sets 3,0, so OK stores 30 while the steps stay 10.
                for (int i = 0; i < 12 && !d.ButtonOK->hasFocus(); ++i) test::Taste(Qt::Key_Tab);
                test::Klick(d.ButtonOK);
              }),
              mrOk);
    EXPECT_EQ(G().plant.KAfaktor, 30);
    EXPECT_EQ(G().plant.ZeitZoom, 10);
    std::vector<std::string> texte;
    for (const auto& m : msgs->shown) texte.push_back(m.text);
    EXPECT_EQ(texte, std::vector<std::string>{"maximal zulässiger Wert: 3,0"});
  }
}

TEST(FormSimOpt, CaptionsAndGrab) {
  // Stored factor 20 must show as "2,0", and the slider range is checked as 5..15.
  G().plant.ZeitZoom = 10;
  G().settings.SimJahre = 3;
  G().plant.KAfaktor = 20;
  TFormSimOpt dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Simulationsoptionen");
  EXPECT_EQ(dialog.ButtonOK->text(), "&OK");
  EXPECT_EQ(dialog.ButtonCancel->text(), "Ab&brechen");
  EXPECT_TRUE(dialog.ButtonOK->isDefault());
  EXPECT_EQ(dialog.TrackBar1->minimum(), 5);
  EXPECT_EQ(dialog.TrackBar1->maximum(), 15);
  EXPECT_EQ(dialog.EditKAfaktor->text(), "2,0");
  // GrabScreen must yield a nonempty result for the shown dialog.
  EXPECT_FALSE(test::GrabScreen(&dialog, "FormSimOpt").isEmpty());
  dialog.reject();
}

// The dialog opens with the focus on the slider, and shows it there: a slider draws no frame
// for a focus that the keyboard did not bring, so the user once saw no focus at all.
TEST(FormSimOpt, OpensWithAVisibleFocusOnTheSlider) {
  TFormSimOpt dialog;
  bool rahmen = false, aufRegler = false;
  test::WhenModal([&](QWidget*) {
    aufRegler = dialog.TrackBar1->hasFocus();
    QStyleOption o;
    o.initFrom(dialog.TrackBar1);
    // QStyleOption::initFrom sets State_KeyboardFocusChange only when the window is flagged for a
    // keyboard focus change. Without that flag a style draws no focus frame even on a focused
    // slider.
    rahmen = (o.state & QStyle::State_HasFocus) && (o.state & QStyle::State_KeyboardFocusChange);
    dialog.reject();
  });
  // The checks run inside the modal callback because the focus and the style state are only set
  // once the dialog is open.
  dialog.exec();
  EXPECT_TRUE(aufRegler);
  EXPECT_TRUE(rahmen);
}

}  // namespace
}  // namespace tav
