/*
 * Builds the parts of the location dialog: a horizon-shading picture, a dialog that enters a
 * shading object into that picture's grid, a paste-and-parse dialog for measured irradiation, and
 * the editor for one catalogue location. SkyMapBild holds its grid Karte and turns mouse positions
 * into cell indices for painting. TFormSkyObjekt writes into a grid handed to Trage, which must
 * run before its accept. TFormMessdatenE parses pasted text in Uebernehmen, and only its accept
 * copies the parsed series into the shared TavState. TFormOrtEdit fills its fields from
 * s_.cat.Orte[nr] in Bearbeite, checks and writes them in Speichere, and keeps in zu_ where
 * catalogue entries moved when the file was rewritten or read again.
 */
#include "catalogues/ui/FormOrtTeile.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <vector>

#include "catalogues/KatalogDialogLogik.h"
#include "foundation/KatalogDiensteDatei.h"
#include "location/Orte.h"
#include "weatherlib/include/Klimgen1_1.h"
#include "catalogues/ui/KatalogUi.h"
#include "foundation/Messages.h"
#include "foundation/Sums.h"
#include "foundation/TavUtil.h"
#include "foundation/ui/BetreteneFelder.h"
#include "foundation/ui/FeldTasten.h"
#include "foundation/ui/HilfeFenster.h"
#include "foundation/ui/SysUtilsQt.h"

namespace tav {

namespace {
// Typed names of locations are bounded to this many characters.
constexpr int kNameHoechstens = 45;
}  // namespace

namespace {
// Message for a zero distance, which accept refuses before anything is entered into the grid.
constexpr const char* kEntfernungNull = "Entfernung '0' ?!?";
constexpr const char* kObjektHinweisD = "Entfernung von Kollektor bis Objekt";
constexpr const char* kObjektHinweisB = "Breite des Objekts am Boden";
constexpr const char* kMessCaption = "Einstrahlung auf Kollektorebene";
constexpr const char* kMessLabel = "Einstrahlungs-Messwerte [W/m²]";
constexpr const char* kMessEinfuegen = "aus Zwischenablage einfügen";
constexpr const char* kMessUebernehmen = "Übernehmen";
// The window's own buttons, the same in every language.
constexpr const char* kMessOK = "&OK";
constexpr const char* kMessCancel = "&Cancel";
constexpr const char* kWestOst = "- West, + Ost";
constexpr const char* kEinstrEinheit = "kWh/m²d";
constexpr const char* kZeitzoneHinweis = "Stunden zu UTC; 25 = keine Angabe (aus der Länge)";
// Sky background of the plot; kSchatten serves both the grid lines and the shaded cells, kept
// apart by the 1-pixel gap around each 6 x 6 cell fill.
const QColor kHimmel(173, 214, 239);
const QColor kSchatten(0x80, 0x80, 0x80);

// Makes a line edit that carries the given object name, so each field can be found by name.
QLineEdit* Feld(const QString& name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}
}  // namespace

// ---------------------------------------------------------------------------------------

SkyMapBild::SkyMapBild(QWidget* parent) : QWidget(parent) {
  // The size is fixed because every coordinate in Zeichne and in the mouse handlers is an absolute
  // pixel position.
  setFixedSize(587, 238);
  // Tracking lets mouseMoveEvent run without a held button, so the cell readout follows the
  // pointer; painting still needs a button.
  setMouseTracking(true);
}

// Replaces the whole grid and repaints; unlike painting with the mouse, it never emits Gemalt.
void SkyMapBild::Setze(const SkyMapGrid& g) {
  Karte = g;
  update();
}

void SkyMapBild::Zeichne(QPainter& p) const {
  p.fillRect(QRect(0, 0, 587, 238), Qt::white);
  p.fillRect(QRect(31, 41, 503, 126), kHimmel);
  p.setPen(kSchatten);
  // 71 vertical lines at x 37..527 and 17 horizontal lines at y 47..159 split the 503 x 126 plot
  // into 72 x 18 cells of 7 pixels.
  for (int i = 1; i <= 71; ++i) p.drawLine(7 * i + 30, 41, 7 * i + 30, 165);
  for (int i = 1; i <= 17; ++i) p.drawLine(31, 7 * i + 40, 533, 7 * i + 40);
  // Cell (k, j) fills the 6 x 6 square at (31 + 7k, 41 + 7j), leaving the grid line free; e.g. k
  // 10, j 1 covers x 101..106 and y 48..53.
  for (int k = 0; k < SkyMapSpalten; ++k)
    for (int j = 0; j < SkyMapZeilen; ++j)
      if (SkyZelle(Karte, k, j)) p.fillRect(QRect(31 + 7 * k, 41 + 7 * j, 6, 6), kSchatten);
  p.setPen(Qt::black);
  p.drawRect(30, 40, 504, 126);
  QFont f = p.font();
  f.setPixelSize(11);
  p.setFont(f);
  const QFontMetrics fm(f);
  // Centres a label on x at y 181, below the plot's lower edge at 166.
  auto mitte = [&](int x, const QString& t) {
    p.drawText(x - fm.horizontalAdvance(t) / 2, 181 + fm.ascent(), t);
  };
  p.drawLine(30, 166, 30, 176);
  mitte(30, QT(TX::Nord));
  // 126 pixels, 18 cells of 5°, make 90° of azimuth: North at 30, East at 156, South at 282, West
  // at 408 and North again at 534.
  const TX namen[3] = {TX::Ost, TX::Sued, TX::West};
  for (int i = 0; i < 3; ++i) {
    p.drawLine(156 + 126 * i, 41, 156 + 126 * i, 176);
    mitte(156 + 126 * i, QT(namen[i]));
  }
  p.drawLine(534, 166, 534, 176);
  // The right-hand North starts three quarters of its width left of 534 instead of half, so more
  // of it stays inside the 587-pixel widget.
  p.drawText(534 - fm.horizontalAdvance(QT(TX::Nord)) * 3 / 4, 181 + fm.ascent(), QT(TX::Nord));
  // Elevation marks every 42 pixels (6 cells of 5°): 0° at y 166 up to 90° at y 40.
  const int ys[4] = {166, 124, 82, 40};
  for (int i = 0; i < 4; ++i)
    p.drawText(QRect(0, ys[i] - 8, 23, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(30 * i) + "°");
  p.drawLine(23, 124, 534, 124);
  p.drawLine(23, 82, 534, 82);
  p.drawLine(23, 166, 30, 166);
  p.drawLine(23, 40, 30, 40);
  // The cell readout set by mouseMoveEvent, drawn top right above the plot.
  if (!info_.isEmpty()) p.drawText(QRect(380, 1, 200, 38), Qt::AlignLeft | Qt::AlignVCenter, info_);
}

void SkyMapBild::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Zeichne(p);
}

void SkyMapBild::MaleBei(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // Only a held left or right button paints; a bare move only updates the readout.
  if (!(buttons & (Qt::LeftButton | Qt::RightButton))) return;
  // Pixels on or outside the frame give no cell; inside, x 31..533 and y 41..165 yield k 0..71 and
  // j 0..17.
  if (pos.x() <= 30 || pos.x() >= 534 || pos.y() <= 40 || pos.y() >= 166) return;
  const int k = (pos.x() - 30) / 7, j = (pos.y() - 40) / 7;
  // Tested before painting, so Gemalt fires only for the stroke that puts something into an
  // all-empty map.
  const bool leer = std::all_of(Karte.begin(), Karte.end(), [](auto c) { return c == 0; });
  // The right button and Ctrl reach MaleSkySpalte as two booleans; the left button alone gives
  // both false.
  MaleSkySpalte(Karte, k, j, buttons & Qt::RightButton, mods & Qt::ControlModifier);
  if (leer) emit Gemalt();
  update();
}

void SkyMapBild::mousePressEvent(QMouseEvent* e) {
  // A press paints at once, so a click without any movement still marks a cell.
  MaleBei(e->position().toPoint(), e->buttons(), e->modifiers());
}

void SkyMapBild::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // Leaving the plot counts as leaving the widget: readout and status text cleared, last cell
  // forgotten.
  if (pos.x() <= 30 || pos.x() >= 534 || pos.y() <= 40 || pos.y() >= 166) {
    leaveEvent(nullptr);
    return;
  }
  const int k = (pos.x() - 30) / 7, j = (pos.y() - 40) / 7;
  // Moves within one cell return here, so a drag handles each cell once per visit and the status
  // text is sent only when the cell changes.
  if (k == letzteK_ && j == letzteJ_) return;
  letzteK_ = k;
  letzteJ_ = j;
  emit Hinweis(QT(TX::FormOrtStatusBarMaus1) + "  -  " + QT(TX::FormOrtStatusBarMaus2));
  // Each cell spans 5° both ways. Example: x 100, y 50 gives k 10, j 1 and the readout Elevation
  // 80 .. 85, Azimut -130 .. -125; row 0 is the top, 85..90°.
  info_ = QString("Elevation: %1 .. %2\nAzimut: %3 .. %4")
              .arg(85 - 5 * j, 4).arg(90 - 5 * j, 4).arg(5 * k - 180, 4).arg(5 * k - 175, 4);
  MaleBei(pos, e->buttons(), e->modifiers());
  update();
}

void SkyMapBild::leaveEvent(QEvent*) {
  // Resetting to -1 makes the next move count as a new cell, even if it lands on the cell just
  // left.
  letzteK_ = letzteJ_ = -1;
  info_.clear();
  emit Hinweis("");
  update();
}

// ---------------------------------------------------------------------------------------

TFormSkyObjekt::TFormSkyObjekt(QWidget* parent) : QDialog(parent) {
  setObjectName("FormSkyObjekt");
  setProperty(kHelpContext, 521);
  resize(300, 227);
  auto* form = new QFormLayout();
  // Each row holds a field preset to 0, an optional tooltip and a unit beside it; the row label
  // becomes the field's buddy, so its mnemonic focuses the field.
  auto zeile = [&](const char* name, TX label, const QString& einheit, const char* hint) {
    auto* e = Feld(name, this);
    e->setText("0");
    if (hint) e->setToolTip(hint);
    QWidget* w = MitEinheit(e, einheit, this);
    form->addRow(QT(label), w);
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(w))) l->setBuddy(e);
    return e;
  };
  Edit1 = zeile("Edit1", TX::FormSkyObjLabel1, "m", kObjektHinweisD);
  Edit2 = zeile("Edit2", TX::FormSkyObjLabel3, "m", nullptr);
  Edit3 = zeile("Edit3", TX::FormSkyObjLabel5, "m", kObjektHinweisB);
  Edit4 = zeile("Edit4", TX::FormSkyObjLabel7, QT(TX::Grad), nullptr);
  auto* unten = KnopfZeile(this, ButtonOK, ButtonCancel);
  auto* v = new QVBoxLayout(this);
  v->addLayout(form);
  v->addStretch();
  v->addLayout(unten);
  // A small fixed dialog: no maximise or minimise, wide enough for its title.
  SetFixedDialogFrame(this);
  EditFieldKeys(this, ButtonCancel);
  // Escape from a button goes to Cancel first too (a second one cancels).
  EscapeToButton(this, ButtonCancel);
}

int TFormSkyObjekt::Trage(SkyMapGrid& g) {
  // The grid is only borrowed: accept writes through g_, so the grid must outlive the exec that
  // follows.
  g_ = &g;
  setWindowTitle(QT(TX::FormSkyObjCaption));
  FixDialogSize(this);
  // Focus on the distance with its text selected, so typing replaces the preset 0.
  Edit1->setFocus();
  Edit1->selectAll();
  return exec();
}

// Cancel and Escape close with 2, the Cancel code for Trage's caller; OK closes with QDialog's 1.
void TFormSkyObjekt::reject() { done(2); }

void TFormSkyObjekt::accept() {
  std::int32_t code = 0;
  // The error code is shared and never read; only the distance's value is tested below.
  auto ganz = [&](QLineEdit* e) { return StrToIntComma(e->text().toStdString(), code); };
  const int d = ganz(Edit1), h = ganz(Edit2), b = ganz(Edit3), a = ganz(Edit4);
  // A zero distance keeps the dialog open with the focus on that field; nothing is written to the
  // grid.
  if (d == 0) {
    ShowMessageLines(kEntfernungNull);
    Edit1->setFocus();
    return;
  }
  // Only the half width's B / (2 D) divides: a height or width of 0 paints nothing, and the
  // dialog still closes with the box ticked.
  SkyObjektEintragen(*g_, d, h, b, a);
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------

TFormMessdatenE::TFormMessdatenE(TavState& s, QWidget* parent) : QDialog(parent), s_(s) {
  setObjectName("FormMessdatenE");
  resize(445, 529);
  auto* l1 = new QLabel(kMessLabel, this);
  l1->setObjectName("Label1");
  BitBtn2 = Knopf(kMessEinfuegen, "BitBtn2", this);
  RichEdit1 = new QPlainTextEdit(this);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab goes on to the next control; pasted rows keep the tabs between their two fields.
  RichEdit1->setTabChangesFocus(true);
  Button1 = Knopf(kMessUebernehmen, "Button1", this);
  LabelR1 = new QLabel(this);
  LabelR1->setObjectName("LabelR1");
  LabelR2 = new QLabel(this);
  LabelR2->setObjectName("LabelR2");
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { RichEdit1->setPlainText(QGuiApplication::clipboard()->text()); });
  // Parsing is a separate step, so OK stays off until a take-over has succeeded.
  connect(Button1, &QPushButton::clicked, this, [this] { Uebernehmen(); });
  auto* oben = new QHBoxLayout();
  oben->addWidget(l1);
  oben->addStretch();
  oben->addWidget(BitBtn2);
  auto* mitte = new QHBoxLayout();
  auto* ergebnis = new QVBoxLayout();
  ergebnis->addWidget(LabelR1);
  ergebnis->addWidget(LabelR2);
  mitte->addWidget(Button1, 0, Qt::AlignTop);
  mitte->addLayout(ergebnis, 1);
  auto* unten = KnopfZeile(this, ButtonOK, ButtonCancel);
  ButtonOK->setText(kMessOK);
  ButtonCancel->setText(kMessCancel);
  ButtonOK->setDefault(false);  // Return in the text field is a new line
  auto* v = new QVBoxLayout(this);
  v->addLayout(oben);
  v->addWidget(RichEdit1, 1);
  v->addLayout(mitte);
  v->addLayout(unten);
}

int TFormMessdatenE::Zeige() {
  setWindowTitle(kMessCaption);
  LabelR1->clear();
  LabelR2->clear();
  // Each opening starts with OK off and empty result lines, even while series from an earlier
  // take-over are still held.
  ButtonOK->setEnabled(false);
  return exec();
}

void TFormMessdatenE::Uebernehmen() {
  // Wait cursor while the whole pasted text is parsed; it is restored before the result lines are
  // set.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  MessdatenErgebnis r = ParseMessdaten(RichEdit1->toPlainText().toStdString(),
                                       s_.plant.OstWestKollektor);
  QApplication::restoreOverrideCursor();
  // Both result lines are shown whether or not the parse succeeded.
  LabelR1->setText(Q(r.zeile1));
  LabelR2->setText(Q(r.zeile2));
  ButtonOK->setEnabled(r.ok);
  // A failed parse leaves the earlier series in feld1_ and feld2_ but OK disabled, so they cannot
  // be taken.
  if (r.ok) {
    feld1_ = std::move(r.feld1);
    feld2_ = std::move(r.feld2);
  }
}

void TFormMessdatenE::reject() { done(2); }

void TFormMessdatenE::accept() {
  // accept can be reached without the button; it does nothing until a parse has succeeded.
  if (!ButtonOK->isEnabled()) return;
  s_.weather.Messdaten1 = feld1_;
  // The second series is taken only for an east-west collector; otherwise Messdaten2 keeps what it
  // held.
  if (s_.plant.OstWestKollektor) s_.weather.Messdaten2 = feld2_;
  // Marks the measured data as active for the run; Cancel changes none of these values.
  s_.run.MessdatenAktiv = true;
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------

TFormOrtEdit::TFormOrtEdit(TavState& s, StatusSink& status, QWidget* parent)
    : QDialog(parent), s_(s), status_(status) {
  setObjectName("FormOrtEdit");
  setProperty(kHelpContext, 523);
  resize(658, 482);
  auto* g = new QGroupBox(this);
  g->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(g);
  // Labels go into the group box grid with the field as buddy, so the label's mnemonic focuses
  // that field.
  auto label = [&](TX key, QWidget* buddy, int r, int c) {
    auto* l = new QLabel(QT(key), g);
    l->setBuddy(buddy);
    grid->addWidget(l, r, c);
  };
  Edit1 = Feld("Edit1", g);
  EditLCode = Feld("EditLCode", g);
  Edit26 = Feld("Edit26", g);
  Edit27 = Feld("Edit27", g);
  Edit27b = Feld("Edit27b", g);
  Edit27b->setToolTip(kWestOst);
  Edit28 = Feld("Edit28", g);
  ComboBox1 = new QComboBox(g);
  ComboBox1->setObjectName("ComboBox1");
  EditZZone = Feld("EditZZone", g);
  EditZZone->setToolTip(kZeitzoneHinweis);
  EditZZone->setMaximumWidth(50);
  LabelZzoneN = new QLabel(g);
  LabelZzoneN->setObjectName("LabelZzoneN");
  label(TX::FormOrtEditLabel1, Edit1, 0, 0);
  grid->addWidget(Edit1, 0, 1, 1, 5);
  label(TX::FormOrtEditLCode, EditLCode, 0, 6);
  grid->addWidget(EditLCode, 0, 7, 1, 2);
  label(TX::FormOrtEditLabel30, Edit26, 1, 0);
  grid->addWidget(Edit26, 1, 1, 1, 2);
  label(TX::FormOrtEditLabel37, Edit28, 1, 3);
  grid->addWidget(Edit28, 1, 4);
  grid->addWidget(new QLabel("m", g), 1, 5);
  label(TX::FormOrtEditLabel31, Edit27, 2, 0);
  grid->addWidget(Edit27, 2, 1, 1, 2);
  label(TX::FormOrtEditLabel35, Edit27b, 2, 3);
  grid->addWidget(Edit27b, 2, 4);
  grid->addWidget(new QLabel(QT(TX::Grad), g), 2, 5);
  label(TX::FormOrtEditLabelZzone, EditZZone, 2, 6);
  grid->addWidget(EditZZone, 2, 7);
  grid->addWidget(LabelZzoneN, 2, 8, 1, 6);
  label(TX::FormOrtEditLabel39, ComboBox1, 3, 0);
  grid->addWidget(ComboBox1, 3, 1, 1, 8);

  // Monthly values: one column per month, the year at the right.
  auto* monate = new QGridLayout();
  monate->setHorizontalSpacing(3);
  auto* le = new QLabel(QT(TX::FormOrtEditLabel2), g);
  auto* lt = new QLabel(QT(TX::FormOrtEditLabel3), g);
  monate->addWidget(le, 1, 0);
  monate->addWidget(new QLabel(kEinstrEinheit, g), 2, 0);
  monate->addWidget(lt, 3, 0);
  monate->addWidget(new QLabel("°C", g), 4, 0);
  // Row 0 holds the month names cut to three letters, rows 1-2 irradiation, rows 3-4 temperature;
  // each field spans two rows, between its label line and its unit line.
  for (int m = 1; m <= 12; ++m) {
    auto* ml = new QLabel(Q(Texts().Monatsnamen[m]).left(3), g);
    ml->setObjectName(QString("LabelMonat%1").arg(m));
    ml->setAlignment(Qt::AlignCenter);
    monate->addWidget(ml, 0, m);
    Einstrahlung[m] = Feld(QString("Edit%1").arg(m + 1), g);
    Temperatur[m] = Feld(QString("Edit%1").arg(m + 13), g);
    for (QLineEdit* e : {Einstrahlung[m], Temperatur[m]}) {
      e->setMinimumWidth(38);
      e->setAlignment(Qt::AlignRight);
    }
    monate->addWidget(Einstrahlung[m], 1, m, 2, 1, Qt::AlignVCenter);
    monate->addWidget(Temperatur[m], 3, m, 2, 1, Qt::AlignVCenter);
    // Every keystroke in a monthly field recomputes the year column.
    connect(Einstrahlung[m], &QLineEdit::textChanged, this, [this] { Summen(); });
    connect(Temperatur[m], &QLineEdit::textChanged, this, [this] { Summen(); });
  }
  le->setBuddy(Einstrahlung[1]);
  lt->setBuddy(Temperatur[1]);
  auto* lj = new QLabel(QT(TX::Jahr), g);
  lj->setObjectName("LabelJahr");
  lj->setAlignment(Qt::AlignCenter);
  monate->addWidget(lj, 0, 13);
  EditGhor = Feld("EditGhor", g);
  EditTmit = Feld("EditTmit", g);
  for (QLineEdit* e : {EditGhor, EditTmit}) {
    e->setReadOnly(true);
    // The year fields are computed: read-only, focused only by a click, and left out of the tab
    // order below.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setMinimumWidth(60);
    e->setAlignment(Qt::AlignRight);
  }
  monate->addWidget(EditGhor, 1, 13, 2, 1, Qt::AlignVCenter);
  monate->addWidget(EditTmit, 3, 13, 2, 1, Qt::AlignVCenter);
  grid->addLayout(monate, 5, 0, 1, 14);
  grid->setRowMinimumHeight(4, 12);
  grid->setRowStretch(6, 1);
  // The readable zone text follows the typed number on each change.
  connect(EditZZone, &QLineEdit::textChanged, this, [this](const QString& t) {
    std::int32_t code = 0;
    LabelZzoneN->setText(Q(ZeitzoneText(StrToIntComma(t.toStdString(), code))));
  });

  auto* unten = KnopfZeile(this, ButtonOK, ButtonCancel);
  auto* v = new QVBoxLayout(this);
  v->addWidget(g, 1);
  v->addLayout(unten);
  // Tab (and Enter) in reading order: the fields row by row, then the twelve irradiations,
  // then the twelve temperatures, then the buttons.
  std::vector<QWidget*> reihe{Edit1, EditLCode, Edit26, Edit28, Edit27, Edit27b, EditZZone, ComboBox1};
  for (int m = 1; m <= 12; ++m) reihe.push_back(Einstrahlung[m]);
  for (int m = 1; m <= 12; ++m) reihe.push_back(Temperatur[m]);
  reihe.push_back(ButtonOK);
  reihe.push_back(ButtonCancel);
  for (std::size_t i = 1; i < reihe.size(); ++i) setTabOrder(reihe[i - 1], reihe[i]);
  EditFieldKeys(this, ButtonCancel);
  // An irradiation field the user leaves takes a monthly sum as the month's daily mean.
  betreten_ = new BetreteneFelder(this);
  for (int m = 1; m <= 12; ++m) {
    Einstrahlung[m]->installEventFilter(this);
    // Only the irradiation fields are watched and filtered, so temperatures are never converted.
    betreten_->Beobachte({Einstrahlung[m]});
  }
}

bool TFormOrtEdit::eventFilter(QObject* o, QEvent* e) {
  // Acts only when betreten_->Verlassen accepts the focus loss; the event always goes on to
  // QDialog.
  if (e->type() == QEvent::FocusOut && betreten_->Verlassen(o, e))
    for (int m = 1; m <= 12; ++m)
      if (o == Einstrahlung[m]) {
        bool ok = false;
        const double v = ZahlAus(Einstrahlung[m]->text(), &ok);
        // Above 10 the number is taken as a month's sum and replaced by the daily mean
        // TagesmittelAusEingabe gives for month m, with 2 decimals; 10 is also the top of the
        // daily range Speichere accepts.
        if (ok && v > 10) Einstrahlung[m]->setText(Komma(TagesmittelAusEingabe(v, m), 2));
      }
  return QDialog::eventFilter(o, e);
}

void TFormOrtEdit::Summen() {
  // Index 0 stays 0; months are 1..12, as in every monthly array here.
  std::array<double, 13> e{}, t{};
  for (int m = 1; m <= 12; ++m) {
    e[m] = ZahlAus(Einstrahlung[m]->text());
    t[m] = ZahlAus(Temperatur[m]->text());
  }
  EditGhor->setText(Komma(SumMonthsByDays(e), 2));
  // The annual temperature is SumMonthsByDays of the monthly values divided by 365, while the
  // irradiation column shows the sum itself.
  EditTmit->setText(Komma(SumMonthsByDays(t) / 365.0, 1, 3));
}

int TFormOrtEdit::Bearbeite(int nr, bool import, bool neu) {
  // Per-opening state is reset: no mapping yet and nothing put back into the list.
  nr_ = nr;
  zu_.clear();
  import_ = import;
  neu_ = neu;
  eingefuegt_ = false;
  setWindowTitle(QT(TX::FormOrtEditCaption));
  const TOrt& o = s_.cat.Orte[nr];
  ComboBox1->clear();
  // The zone list is rebuilt on each opening from eight consecutive TX keys starting at
  // KlimgenTempZone1.
  for (int z = 0; z < 8; ++z)
    ComboBox1->addItem(QT(static_cast<TX>(static_cast<int>(TX::KlimgenTempZone1) + z)));
  FuelleNamensFeld(Edit1, Q(o.Name), kNameHoechstens);
  EditLCode->setText(Q(o.Land));
  Edit26->setText(Q(o.PLZ));
  Edit27->setText(Komma(o.GeoBreite, 1));
  Edit27b->setText(Komma(o.GeoLaenge, 1));
  Edit28->setText(QString::number(o.Hoehe));
  // The stored zone 1..8 maps to index 0..7; a value outside is shown clamped (0 as zone 1, 12 as
  // zone 8), and zoneGefuellt_ keeps that index so Speichere leaves the stored value alone unless
  // another zone is picked.
  ComboBox1->setCurrentIndex(std::clamp<int>(o.wsTempZone, 1, 8) - 1);
  zoneGefuellt_ = ComboBox1->currentIndex();
  EditZZone->setText(QString::number(o.Zeitzone));
  for (int m = 1; m <= 12; ++m) {
    Einstrahlung[m]->setText(Komma(o.Einstrahlung[m], 2));
    Temperatur[m]->setText(Komma(o.LuftTemp[m], 1, 3));
  }
  Summen();
  gefuellt_.Clear();
  // Name, country and postcode are not recorded here; they are always taken as typed.
  gefuellt_.Merke({Edit27, Edit27b, Edit28, EditZZone});
  for (int m = 1; m <= 12; ++m) gefuellt_.Merke({Einstrahlung[m], Temperatur[m]});
  // Forgets the previous opening's entered fields, so only fields entered now convert when left.
  betreten_->Vergiss();
  ButtonCancel->setVisible(!import);
  Edit1->setFocus();
  PlaceKeptDialog(this, s_.settings.AFPos);
  return exec();
}

void TFormOrtEdit::done(int r) {
  s_.settings.AFPos = PositionOf(this);
  QDialog::done(r);
}

bool TFormOrtEdit::Speichere() {
  const TOrt& alt = s_.cat.Orte[nr_];
  // Deliberate: the altitude takes what the weather synthesis can make a year for, the time
  // zone a signed byte, as the location file does; the narrower -500..9000 m and -12..14 h
  // refused typed places the synthesis serves. A field left as it was filled is not checked
  // and keeps the entry's value: the file takes any altitude and zone, and OK without a
  // change refused or altered the catalogue's own entry.
  struct Pruefung { QLineEdit* e; TX label; double min, max; bool ganz; double gespeichert; };
  // Order matters: werte follows this list, so latitude, longitude, altitude and zone are
  // werte[0..3], and month m's irradiation and temperature are werte[4 + 2(m-1)] and werte[5 +
  // 2(m-1)], e.g. March at 8 and 9.
  std::vector<Pruefung> liste = {
      {Edit27, TX::FormOrtEditLabel31, -90, 90, false, alt.GeoBreite},
      {Edit27b, TX::FormOrtEditLabel35, -180, 180, false, alt.GeoLaenge},
      {Edit28, TX::FormOrtEditLabel37, KLIM_HOEHE_MIN, KLIM_HOEHE_MAX, true, static_cast<double>(alt.Hoehe)},
      {EditZZone, TX::FormOrtEditLabelZzone, std::numeric_limits<std::int8_t>::min(),
       std::numeric_limits<std::int8_t>::max(), true, static_cast<double>(alt.Zeitzone)}};
  for (int m = 1; m <= 12; ++m) {
    liste.push_back({Einstrahlung[m], TX::FormOrtEditLabel2, 0, 10, false, alt.Einstrahlung[m]});
    // The air temperature, like the altitude, takes what the synthesis makes a year for.
    liste.push_back({Temperatur[m], TX::FormOrtEditLabel3, -KLIM_TEMP_MAX, KLIM_TEMP_MAX, false, alt.LuftTemp[m]});
  }
  if (Edit1->text().trimmed().isEmpty()) {  // a location is found by its name
    ShowMessageLines(T(TX::FehlerWertunzulaessig) + ": " + RemoveAmpersands(T(TX::FormOrtEditLabel1)));
    Edit1->setFocus();
    return false;
  }
  std::vector<double> werte;
  for (const auto& p : liste) {
    if (!gefuellt_.Getippt(p.e)) {
      werte.push_back(p.gespeichert);
      continue;
    }
    const std::string text = p.e->text().toStdString();
    bool gut = false;
    double v = 0;
    std::int32_t code = 0;
    // Integers must parse with code 0; decimals also must not be empty, so an empty decimal field
    // is refused whatever the parser returns.
    if (p.ganz) {
      v = StrToIntComma(text, code);
      gut = code == 0 && v >= p.min && v <= p.max;
    } else {
      v = StrToFloatComma(text, code);
      gut = code == 0 && !text.empty() && v >= p.min && v <= p.max;
    }
    if (!gut) {
      std::string feld = RemoveAmpersands(T(p.label));
      // Monthly fields add their month's name to the label, so the message says which of the
      // twelve is wrong.
      for (int m = 1; m <= 12; ++m)
        if (p.e == Einstrahlung[m] || p.e == Temperatur[m]) feld += " " + Texts().Monatsnamen[m];
      ShowMessageLines(T(TX::FehlerWertunzulaessig) + ": " + feld + " (" +
                       FloatToCommaStr(1, 0, static_cast<float>(p.min)) + " .. " +
                       FloatToCommaStr(1, 0, static_cast<float>(p.max)) + ")");
      // The dialog stays open with the faulty text selected for retyping.
      p.e->setFocus();
      p.e->selectAll();
      return false;
    }
    werte.push_back(v);
  }
  // The entries as they are before this change, to find them again in a list read anew.
  const std::vector<std::string> eintraege = katalog::KatalogEintraege(OrteText(s_));
  TOrt& o = s_.cat.Orte[nr_];
  // A copy for taking the change back if the write is refused.
  const TOrt vorher = o;
  o.Name = Edit1->text().toStdString();
  o.Land = EditLCode->text().toStdString();
  o.PLZ = Edit26->text().toStdString();
  o.GeoBreite = static_cast<float>(werte[0]);
  o.GeoLaenge = static_cast<float>(werte[1]);
  o.Hoehe = static_cast<std::int32_t>(werte[2]);
  o.Zeitzone = static_cast<std::int8_t>(werte[3]);
  // A zone the list does not offer (the file takes 0..255) stays unless another is chosen.
  if (ComboBox1->currentIndex() != zoneGefuellt_)
    o.wsTempZone = static_cast<std::uint8_t>(ComboBox1->currentIndex() + 1);
  for (int m = 1; m <= 12; ++m) {
    o.Einstrahlung[m] = werte[4 + 2 * (m - 1)];
    o.LuftTemp[m] = werte[5 + 2 * (m - 1)];
  }
  RoundOrtToWritten(o);
  std::vector<int> zu;
  // ok and zu are read separately: a refused write may still come back with a mapping, and then
  // the entry is not restored below.
  const bool ok = WriteOrte(s_, status_, &zu);
  bool neuGelesen = !zu.empty();
  if (!ok && zu.empty()) {
    o = vorher;  // the list is still this program's: the file is as it was, and so is the list
    // Another program changed the file: the list is read as it is now.
    if (katalog::Veraltet(s_.cat.DateiStaende, OrteDateiPfad(s_)))
      neuGelesen = LeseOrteNeuWennGeaendert(s_, status_);
  }
  // Read anew without this change: the entries are found there as they were before it.
  if (!ok && neuGelesen) zu = katalog::Zuordnung(eintraege, katalog::KatalogEintraege(OrteText(s_)), "Name");
  if (!zu.empty()) {
    // The list was written or read again: the entry is found where it is now, or, refused,
    // kept where it was when the file lacks it.
    const int nr = nr_;
    // On OK the entry is found through the mapping; a refused one goes through NachAbgelehntem,
    // which also receives eingefuegt_ and the working location OrtNr.
    nr_ = ok ? katalog::Nach(zu, nr)
             : NachAbgelehntem(s_.cat.Orte, s_.cat.OrtAnzahl, kMaxOrte, vorher, nr, neu_, zu, eingefuegt_,
                               s_.plant.OrtNr);
    // Several refused OKs in one opening chain their mappings, so Zuordnung() maps from the list
    // the editor opened on.
    zu_ = zu_.empty() ? zu : katalog::Verkettet(zu_, zu);
    s_.run.OrtEditNr = nr_;
  }
  if (!ok) {
    // The input stays for another OK or Cancel (the message said why it was not written).
    if (nr_ < 1) done(2);  // a list another program filled meanwhile
    return false;
  }
  // After a successful write the entry is in the file, so neither flag may let a later Cancel take
  // it out.
  neu_ = eingefuegt_ = false;
  s_.run.ProjektGeaendert = true;
  return true;
}

void TFormOrtEdit::accept() {
  // A refused save keeps the dialog open.
  if (Speichere()) QDialog::accept();
}

void TFormOrtEdit::reject() {
  // An imported location is always taken over.
  if (import_) {
    accept();
    return;
  }
  if (eingefuegt_) {
    // Cancel takes out the entry put back into a reread list; nr_ 0 then means no entry is being
    // edited.
    NimmWiederHeraus(s_.cat.Orte, s_.cat.OrtAnzahl, nr_, zu_, s_.plant.OrtNr);
    nr_ = 0;
    eingefuegt_ = false;
  }
  done(2);
}

}  // namespace tav
