/*
 * Runs a dialog that works out the sun or moon situation for one instant: a day of the current
 * year, a quarter-hour time, turbidity, return and outside temperature, and collector tilt. It
 * shows the result as a text report and as a 424×151 picture. Every handler ends in Berechne,
 * which reads the fields into Eingabe and calls BerechneMoment. It then fills the report through
 * ZeigeBericht and repaints Bild through MomentGrafik. The flag aufbau_ mutes handlers while the
 * code writes widgets itself, and meldet_ mutes checks while a message is open. showEvent saves
 * the plant's mounting and tilt, and done writes them back, so the tool's edits never outlast it.
 */
#include "simulation/ui/FormMoment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/Messages.h"
#include "foundation/TavMathe.h"
#include "foundation/TavUtil.h"
#include "foundation/TavVar.h"
#include "foundation/TextTable.h"
#include "foundation/ui/Drucken.h"
#include "foundation/ui/FeldTasten.h"
#include "simulation/SolarPhysics.h"
#include "simulation/ui/SimCommands.h"

namespace tav {

namespace {

// Messages of the tool's entries.
constexpr const char* kDatumFalsch = "Bitte ein korrektes Datum eingeben";
constexpr const char* kZeitFalsch = "Bitte eine korrekte Uhrzeit eingeben";
// Each range matches the bounds that the field's LiesZahl call checks.
constexpr const char* kTFakFalsch = "Bitte passenden Wert von 2 ... 20 eingeben";
constexpr const char* kRLFalsch = "Bitte passenden Wert von -50 ... 400 eingeben";
constexpr const char* kTAFalsch = "Bitte passenden Wert von -50 ... 100 eingeben";
constexpr const char* kNgFalsch = "Bitte passenden Wert von 0 .. 90 eingeben";
// Night colours of the report and the picture.
const QColor kNachtBericht(0, 0, 105);
const QColor kNachtBild(0, 0, 108);
// Size in pixels of the drawn picture; MomentGrafik scales it into any target rectangle.
constexpr int kBildBreite = 424, kBildHoehe = 151;
// Top-left corner of the sky grid, which is 360 px wide for azimuth −180…180 and 90 px high for
// elevation 0…90, one pixel per degree.
constexpr int kX0 = 22, kY0 = 30;

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Zahl(double x, int stellen) { return Q(FloatToCommaStr(1, static_cast<std::uint8_t>(stellen), static_cast<float>(x))); }
// Pads to two digits, e.g. 5 → "05", for "dd.mm." and "hh:mm" texts.
QString Zwei(int n) { return QString::number(n).rightJustified(2, '0'); }

// Maps azimuth and elevation to grid pixels: azimuth −180 lands at x 22 and 180 at x 382;
// elevation 90 lands at y 30 and 0 at y 120. Example: azimuth 0, elevation 45 → (202, 75).
QPointF Himmel(double azimut, double hoehe) { return {kX0 + 180.0 + azimut, kY0 + 90.0 - hoehe}; }

// Draws an 11-pixel cross centred on p, with the optional label just right of it and raised.
void Kreuz(QPainter& g, QPointF p, const QString& text) {
  g.drawLine(p + QPointF(-5, 0), p + QPointF(5, 0));
  g.drawLine(p + QPointF(0, -5), p + QPointF(0, 5));
  if (!text.isEmpty()) g.drawText(p + QPointF(7, -3), text);
}

// Paints the day picture in layers: white ground, the grey sky-map cells, the grid and its labels,
// the blue collector cross, the red sun path and the cross of the sun.
void Himmelsbild(QPainter& g, const MomentErgebnis& r, const LocationState& loc, const PlantState& p,
                 const MomentEingabe& e) {
  g.fillRect(QRect(0, 0, kBildBreite, kBildHoehe), Qt::white);
  QFont f = g.font();
  f.setPixelSize(10);
  g.setFont(f);
  if (p.SkyMapAktiv) {
    for (int sektor = 1; sektor <= 72; ++sektor)
      for (int band = 1; band <= 18; ++band) {
        // Flags are stored sector by sector, 18 elevation bands each, so 72×18 = 1296 cells;
        // sector 2, band 1 is index 18.
        if (!p.SkyMapDaten[static_cast<std::size_t>((sektor - 1) * 18 + band - 1)]) continue;
        // The cell's centre azimuth is converted like every other azimuth here, then shifted back
        // 2.5° to its left edge; sector 1 starts from −177.5°.
        const double az = KompassAzimut(-180.0 + (sektor - 1) * 5.0 + 2.5, loc.GeoBreite) - 2.5;
        // band×5 is the cell's upper elevation, and y grows downward, so band 1 (0…5°) fills y
        // 115…120.
        const QPointF ecke = Himmel(az, band * 5.0);
        g.fillRect(QRectF(ecke, QSizeF(5, 5)), QColor(192, 192, 192));
      }
  }
  g.setPen(QColor(128, 128, 128));
  // Grey horizontals at 30° and 60° elevation.
  for (int i = 1; i <= 2; ++i) g.drawLine(QPointF(kX0, kY0 + 30 * i), QPointF(kX0 + 361, kY0 + 30 * i));
  // Grey verticals every 30° of azimuth, eleven between the frame sides.
  for (int i = 1; i <= 11; ++i) g.drawLine(QPointF(kX0 + 30 * i, kY0), QPointF(kX0 + 30 * i, kY0 + 91));
  g.setPen(Qt::black);
  // The frame has left, bottom and right sides; the top line at 90° stays open.
  g.drawPolyline(QPolygonF({QPointF(kX0, kY0), QPointF(kX0, kY0 + 91), QPointF(kX0 + 361, kY0 + 91),
                            QPointF(kX0 + 361, kY0)}));
  // Labels 90°, 60° and 30° sit at the left, level with y 30, 60 and 90.
  for (int i = 0; i < 3; ++i) g.drawText(QPointF(2, kY0 + 30 * i + 4), QString("%1°").arg(90 - 30 * i));
  // The initials of the compass points in the program's language ("O" for Ost, "E" for East).
  const TX himmelsrichtung[] = {TX::Nord, TX::Ost, TX::Sued, TX::West, TX::Nord};
  // The letters fall every 90 px, from azimuth −180 (north) through 0 (south) to 180 (north
  // again).
  for (int i = 0; i < 5; ++i)
    g.drawText(QPointF(18 + 90 * i, kY0 + 104), QString::fromStdString(T(himmelsrichtung[i])).left(1));

  // Collector orientation.
  double kAz = e.Azimut, kNg = e.Neigung;
  // Mounting picks where the cross goes; the tilt is read on the elevation scale. For mounting 4
  // the tilt is 90 minus the sun's height (0 below the horizon) plus 1, so a sun at 30° gives 61.
  // Mounting 2 takes the sun's azimuth with the plant's tilt, and mounting 3 takes both values
  // from the result's tracking values.
  switch (e.Montage) {
    case 2:
      kAz = r.SonnenAzimut + 0.1;
      break;
    case 3:
      kAz = r.NachfAzimut;
      kNg = r.NachfNeigung;
      break;
    case 4:
      kAz = r.SonnenAzimut + 1.0;
      kNg = 90.0 - std::max(r.SonnenHoehe, 0.0) + 1.0;
      break;
    default:
      break;
  }
  // Brings the collector azimuth onto the same compass scale as the sky-map cells and the sun
  // path.
  kAz = KompassAzimut(kAz, loc.GeoBreite);
  g.setPen(QPen(Qt::blue, 1));
  const QString kollektor = Q(T(TX::MomentKollektorausrichtung));
  Kreuz(g, Himmel(kAz, kNg), QString());
  // Legend cross at the top right, followed by its label.
  Kreuz(g, QPointF(255, 14), QString());
  g.drawText(QPointF(264, 11), kollektor);

  // Sun path and the sun of the instant.
  g.setPen(QPen(Qt::red, 1));
  const auto bahn = Sonnenbahn(r, loc);
  for (std::size_t i = 1; i < bahn.size(); ++i) {
    // A path that crosses north (azimuth ±180) continues at the other edge.
    if (std::fabs(bahn[i].Azimut - bahn[i - 1].Azimut) > 180.0) continue;
    g.drawLine(Himmel(bahn[i - 1].Azimut, bahn[i - 1].Hoehe), Himmel(bahn[i].Azimut, bahn[i].Hoehe));
  }
  // At night neither the sun's cross nor its position text is drawn; the path still is.
  if (!r.Nacht) {
    Kreuz(g, Himmel(r.SonnenAzimutKompass, r.SonnenHoehe), QString());
    g.drawText(QPointF(kX0 + 2, 14), Q(T(TX::MomentSonnenposition)) + ": " + Zahl(r.SonnenHoehe, 1) + "° / " +
                                         Zahl(r.SonnenAzimutKompass, 1) + "°");
  }
}

// Paints the night picture: a dark ground, a grey 60-segment circle and the lit part filled by
// many white half-ellipses. Angles are in degrees, since 60 steps of 6° close the circle.
void Mondbild(QPainter& g, const MomentErgebnis& r, const MomentEingabe& e) {
  g.fillRect(QRect(0, 0, kBildBreite, kBildHoehe), kNachtBild);
  QFont f = g.font();
  f.setPixelSize(11);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(QPointF(4, 14), "Mondphase am " + Q(DateToDotStr(e.Tag, e.Monat, e.Jahr)));
  const double cx = 200, cy = 70, rad = 40;
  g.setPen(QColor(192, 192, 192));
  QPointF alt(cx + rad, cy);
  for (int i = 1; i <= 60; ++i) {
    // Coordinates are truncated to whole pixels, as in the arc below.
    const QPointF neu(cx + std::trunc(rad * CosG(6.0 * i)), cy + std::trunc(rad * SinG(6.0 * i)));
    g.drawLine(alt, neu);
    alt = neu;
  }
  g.setPen(QPen(Qt::white, 1));
  // Draws a half-ellipse from the top of the disc to its bottom in ten 18° steps, its width scaled
  // by cos(winkel). At 0° it is the right edge, at 90° a vertical line through the centre and at
  // 180° the left edge.
  auto bogen = [&](double winkel) {
    const double fak = CosG(winkel);
    QPointF vor(cx, cy - rad);
    for (int j = 1; j <= 10; ++j) {
      const QPointF p(cx + std::trunc(rad * SinG(18.0 * j) * fak), cy - std::trunc(rad * CosG(18.0 * j)));
      g.drawLine(vor, p);
      vor = p;
    }
  };
  const double phase = r.MondPhase;
  // Waxing: arcs from 1° up to the phase sweep from the right edge leftward. Phase 90 fills the
  // right half and 180 the whole disc; the last call draws the exact fractional angle.
  if (phase <= 180.0) {
    for (int w = 1; w <= std::lround(phase); ++w) bogen(w);
    bogen(phase);
  } else {
    // Waning: arcs from 180° down to phase−180 sweep from the left edge back. Phase 270 gives p2 =
    // 90, so the left half stays lit.
    const double p2 = phase - 180.0;
    for (int w = 180; w >= std::lround(p2); --w) bogen(w);
    bogen(p2);
  }
}

}  // namespace

// Draws the day or night picture into rect of any size by scaling the fixed 424×151 drawing. save
// and restore leave the caller's painter state as it was, and the clip keeps strokes inside the
// picture.
void MomentGrafik(QPainter& painter, const QRect& rect, const MomentEingabe& e, const MomentErgebnis& r,
                  const LocationState& loc, const PlantState& p) {
  painter.save();
  painter.translate(rect.topLeft());
  painter.scale(static_cast<double>(rect.width()) / kBildBreite, static_cast<double>(rect.height()) / kBildHoehe);
  painter.setClipRect(QRect(0, 0, kBildBreite, kBildHoehe));
  if (r.Tagansicht) {
    Himmelsbild(painter, r, loc, p, e);
  } else {
    Mondbild(painter, r, e);
  }
  painter.restore();
}

// Prints the report lines on one page, splitting each at tabs into columns.
void MomentDruck(TDruckBlatt& seite, const std::vector<MomentZeile>& zeilen) {
  // Column offsets are given for a width of 393 and scaled to the page width. A page width SB() of
  // 786 gives 200, 340, 480 and 640.
  const int anteile[4] = {100, 170, 240, 320};
  std::array<int, 4> spalte{};
  for (std::size_t i = 0; i < 4; ++i)
    spalte[i] = static_cast<int>(std::lround(seite.SB() * anteile[i] / 393.0));
  seite.P.setPen(Qt::black);
  seite.P.setBrush(Qt::NoBrush);
  // Rows are counted in line heights ZH(), starting two rows down.
  int n = 2;
  for (const auto& z : zeilen) {
    seite.Schrift(z.Kopf ? 2 : 0, z.Kopf);
    const QStringList teile = Q(z.Text).split('\t');
    for (int i = 0; i < teile.size(); ++i) {
      // The first part starts at the left margin RL and part i at column i−1. Parts past the fifth
      // all share the last column.
      const int x = i == 0 ? seite.RL() : seite.RL() + spalte[static_cast<std::size_t>(std::min(i - 1, 3))];
      // On paper each part starts at its column: no blanks before it, none doubled in it.
      const QString teil = teile[i].simplified();
      if (!teil.isEmpty()) seite.Text(x, n * seite.ZH(), teil);
    }
    // The heading stands apart from the lines around it.
    n += z.Kopf ? 2 : 1;
  }
  // The footer of every printed page: owner line, date and page.
  seite.Schrift(0);
  seite.Fuss(59, 1);
}

// Builds every widget and the layout, then connects the handlers; all labels come later from
// Beschriften. None of the handlers computes until showEvent has filled the fields and cleared
// aufbau_.
TFormMoment::TFormMoment(QWidget* parent) : QDialog(parent) {
  setObjectName("FormMoment");
  auto name = [](QObject* o, const char* n) { o->setObjectName(n); };
  // Makes a right-aligned number field wide enough for breite zeros plus 14 px. It routes its keys
  // through eventFilter.
  auto zahlFeld = [this, &name](const char* n, int breite) {
    auto* e = new QLineEdit(this);
    name(e, n);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(breite, '0')) + 14);
    e->setAlignment(Qt::AlignRight);
    e->installEventFilter(this);
    return e;
  };
  RadioButton1 = new QRadioButton(this);
  RadioButton2 = new QRadioButton(this);
  RadioButton3 = new QRadioButton(this);
  RadioButton4 = new QRadioButton(this);
  RadioButton5 = new QRadioButton(this);
  RadioButton6 = new QRadioButton(this);
  // Object names are the member names, so widgets can be found by name.
  const char* rbNamen[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6"};
  QRadioButton* rbs[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6};
  for (int i = 0; i < 6; ++i) name(rbs[i], rbNamen[i]);
  // The dialog starts on today's date preset.
  RadioButton1->setChecked(true);
  MaskEditDatum = zahlFeld("MaskEditDatum", 6);
  // Day and month only, as digits; the year is always jahr_.
  MaskEditDatum->setInputMask("99.99.");
  // Typing a date is possible only after the custom preset or the day slider enables the field.
  MaskEditDatum->setEnabled(false);
  TrackBarNT = new QSlider(Qt::Horizontal, this);
  name(TrackBarNT, "TrackBarNT");
  // Day of the year; TagRegler clamps every date into 1…365.
  TrackBarNT->setRange(1, 365);
  TrackBarNT->setPageStep(30);
  TrackBarNT->setTickPosition(QSlider::TicksBelow);
  TrackBarNT->setTickInterval(30);
  Label2 = new QLabel(this);
  name(Label2, "Label2");
  MaskEditZeit = zahlFeld("MaskEditZeit", 5);
  MaskEditZeit->setInputMask("99:99");
  Label2->setBuddy(MaskEditZeit);
  // Quarter hours of the day: 0 is 00:00 and 95 is 23:45.
  UpDown1 = new TUpDown(0, 95, this);
  name(UpDown1, "UpDown1");
  TrackBarZeit = new QSlider(Qt::Horizontal, this);
  name(TrackBarZeit, "TrackBarZeit");
  TrackBarZeit->setRange(0, 95);
  // A page step of 4 moves one hour, and ticks fall every three hours.
  TrackBarZeit->setPageStep(4);
  TrackBarZeit->setTickPosition(QSlider::TicksBelow);
  TrackBarZeit->setTickInterval(12);
  Label4 = new QLabel(this);
  name(Label4, "Label4");
  EditTFak = zahlFeld("EditTFak", 4);
  Label4->setBuddy(EditTFak);
  TrackBarTFak = new QSlider(Qt::Horizontal, this);
  name(TrackBarTFak, "TrackBarTFak");
  TrackBarTFak->setRange(2, 20);
  TrackBarTFak->setTickPosition(QSlider::TicksBelow);
  TrackBarTFak->setTickInterval(2);
  Label5 = new QLabel(this);
  name(Label5, "Label5");
  Label6 = new QLabel(this);
  name(Label6, "Label6");
  Label7 = new QLabel(this);
  name(Label7, "Label7");
  EditRL = zahlFeld("EditRL", 5);
  Label7->setBuddy(EditRL);
  // Tied to its field like the tilt's: a step starts from the temperature the field holds.
  UpDownRL = new TUpDown(EditRL, 0, 150, 1, this);
  name(UpDownRL, "UpDownRL");
  CheckBox1 = new QCheckBox(this);
  name(CheckBox1, "CheckBox1");
  Label9 = new QLabel(this);
  name(Label9, "Label9");
  EditTA = zahlFeld("EditTA", 5);
  Label9->setBuddy(EditTA);
  CheckBoxTA = new QCheckBox(this);
  name(CheckBoxTA, "CheckBoxTA");
  // On by default, so the outside temperature comes from the computation and its field is locked.
  CheckBoxTA->setChecked(true);
  Label11 = new QLabel(this);
  name(Label11, "Label11");
  EditNg = zahlFeld("EditNg", 4);
  Label11->setBuddy(EditNg);
  // Tied to its field: a step starts from the tilt typed there and writes the new one back.
  UpDownNg = new TUpDown(EditNg, 0, 90, 1, this);
  name(UpDownNg, "UpDownNg");
  LabelNg = new QLabel(this);
  name(LabelNg, "LabelNg");
  CheckBox2 = new QCheckBox(this);
  name(CheckBox2, "CheckBox2");
  RichEdit1 = new QTextEdit(this);
  name(RichEdit1, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setTabChangesFocus(true);
  RichEdit1->setMinimumSize(470, 300);
  Image1 = new QLabel(this);
  name(Image1, "Image1");
  // Fixed to the picture size, so the pixmap is shown one to one.
  Image1->setFixedSize(kBildBreite, kBildHoehe);
  BitBtnDruck = new QPushButton(this);
  name(BitBtnDruck, "BitBtnDruck");
  BitBtn2 = new QPushButton(this);
  name(BitBtn2, "BitBtn2");
  BitBtn3 = new QPushButton(this);
  name(BitBtn3, "BitBtn3");
  ButtonEnde = new QPushButton(this);
  name(ButtonEnde, "ButtonEnde");
  // No button is a default or auto-default button, so Enter in a field never presses one.
  ButtonEnde->setDefault(false);
  ButtonEnde->setAutoDefault(false);
  for (auto* b : {BitBtnDruck, BitBtn2, BitBtn3}) b->setAutoDefault(false);

  // Layout: the entries on the left, report and picture on the right, buttons below.
  // Each column a widget of its own, so Tab reads the inputs down before the report beside.
  auto* spalteLinks = new QWidget(this);
  spalteLinks->setObjectName("SpalteLinks");
  auto* links = new QVBoxLayout(spalteLinks);
  links->setContentsMargins(0, 0, 0, 0);
  auto* datum = new QGroupBox(this);
  auto* dl = new QGridLayout(datum);
  // The first five presets span both columns; the sixth shares its row with the date field.
  for (int i = 0; i < 5; ++i) dl->addWidget(rbs[i], i, 0, 1, 2);
  dl->addWidget(RadioButton6, 5, 0);
  dl->addWidget(MaskEditDatum, 5, 1, Qt::AlignLeft);
  dl->addWidget(TrackBarNT, 6, 0, 1, 2);
  links->addWidget(datum);
  auto* zeit = new QGridLayout;
  zeit->addWidget(Label2, 0, 0);
  auto* zeitFeld = new QHBoxLayout;
  zeitFeld->setSpacing(1);
  zeitFeld->addWidget(MaskEditZeit);
  zeitFeld->addWidget(UpDown1);
  zeitFeld->addStretch();
  zeit->addLayout(zeitFeld, 0, 1);
  zeit->addWidget(TrackBarZeit, 1, 0, 1, 2);
  zeit->addWidget(Label4, 2, 0);
  zeit->addWidget(EditTFak, 2, 1, Qt::AlignLeft);
  auto* tfak = new QHBoxLayout;
  tfak->addWidget(Label5);
  tfak->addWidget(TrackBarTFak, 1);
  tfak->addWidget(Label6);
  zeit->addLayout(tfak, 3, 0, 1, 2);
  zeit->addWidget(Label7, 4, 0);
  auto* rl = new QHBoxLayout;
  rl->setSpacing(1);
  rl->addWidget(EditRL);
  rl->addWidget(UpDownRL);
  rl->addStretch();
  zeit->addLayout(rl, 4, 1);
  zeit->addWidget(CheckBox1, 5, 0, 1, 2);
  zeit->addWidget(Label9, 6, 0);
  zeit->addWidget(EditTA, 6, 1, Qt::AlignLeft);
  zeit->addWidget(CheckBoxTA, 7, 0, 1, 2);
  zeit->addWidget(Label11, 8, 0);
  auto* ng = new QHBoxLayout;
  ng->setSpacing(1);
  ng->addWidget(EditNg);
  ng->addWidget(UpDownNg);
  ng->addSpacing(6);
  ng->addWidget(LabelNg);
  ng->addStretch();
  zeit->addLayout(ng, 8, 1);
  zeit->addWidget(CheckBox2, 9, 0, 1, 2);
  links->addLayout(zeit);
  links->addStretch();
  auto* spalteRechts = new QWidget(this);
  spalteRechts->setObjectName("SpalteRechts");
  auto* rechts = new QVBoxLayout(spalteRechts);
  rechts->setContentsMargins(0, 0, 0, 0);
  rechts->addWidget(RichEdit1, 1);
  rechts->addWidget(Image1, 0, Qt::AlignHCenter);
  auto* oben = new QHBoxLayout;
  oben->addWidget(spalteLinks);
  oben->addWidget(spalteRechts, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  for (auto* b : {BitBtnDruck, BitBtn2, BitBtn3, ButtonEnde}) knoepfe->addWidget(b);
  auto* alles = new QVBoxLayout(this);
  alles->addLayout(oben, 1);
  alles->addLayout(knoepfe);

  // Handlers.
  const QDate heute = QDate::currentDate();
  // Every date the tool handles lies in the current year.
  jahr_ = heute.year();
  // The presets are ignored while the code sets the widgets itself. Each one locks the date field,
  // writes the date, moves the slider and computes.
  auto preset = [this](int tag, int monat) {
    if (aufbau_) return;
    MaskEditDatum->setEnabled(false);
    SetzeDatum(tag, monat);
    Berechne();
  };
  // The date here is the one captured when the dialog was built.
  connect(RadioButton1, &QRadioButton::clicked, this, [preset, heute] { preset(heute.day(), heute.month()); });
  connect(RadioButton2, &QRadioButton::clicked, this, [preset] { preset(21, 3); });
  connect(RadioButton3, &QRadioButton::clicked, this, [preset] { preset(21, 6); });
  connect(RadioButton4, &QRadioButton::clicked, this, [preset] { preset(23, 9); });
  connect(RadioButton5, &QRadioButton::clicked, this, [preset] { preset(21, 12); });
  // The custom preset only unlocks the date field; computing waits until the date is left.
  connect(RadioButton6, &QRadioButton::clicked, this, [this] {
    MaskEditDatum->setEnabled(true);
    MaskEditDatum->setFocus();
  });
  connect(MaskEditDatum, &QLineEdit::editingFinished, this, [this] { Berechne(); });
  // A date typed moves the day slider along; the computation waits for the date to be left.
  connect(MaskEditDatum, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QStringList d = text.split('.');
    bool ok1 = false, ok2 = false;
    const int tag = d.value(0).trimmed().toInt(&ok1), monat = d.value(1).trimmed().toInt(&ok2);
    // Only a complete calendar date moves the slider. Text written by SetzeDatum is skipped
    // through aufbau_, because SetzeDatum moves the slider itself.
    if (!aufbau_ && ok1 && ok2 && IsValidDate(jahr_, monat, tag)) TagRegler(tag, monat);
  });
  connect(TrackBarNT, &QSlider::valueChanged, this, [this](int n) { TagGeschoben(n); });
  // Steps one quarter hour from the typed time and gives the focus back to the time field.
  connect(UpDown1, &TUpDown::geklickt, this, [this](bool auf) {
    ZeitSchritt(auf ? 1 : -1);
    MaskEditZeit->setFocus();
  });
  // The slider value is a quarter hour; SetzeZeit writes the field and up/down to match.
  connect(TrackBarZeit, &QSlider::valueChanged, this, [this](int v) {
    if (aufbau_) return;
    SetzeZeit(v);
    Berechne();
  });
  connect(MaskEditZeit, &QLineEdit::editingFinished, this, [this] { Berechne(); });
  connect(TrackBarTFak, &QSlider::valueChanged, this, [this](int v) {
    if (aufbau_) return;
    truebung_ = v;
    EditTFak->setText(Zahl(v, 1));
    Berechne();
  });
  connect(EditTFak, &QLineEdit::editingFinished, this, [this] {
    // The typed value is rounded onto the slider under aufbau_. Otherwise the slider's handler
    // would replace it: a typed 4,3 would become truebung_ = 4 and the text "4,0".
    if (LiesZahl(EditTFak, 2.0, 20.0, kTFakFalsch, truebung_)) {
      const bool vorher = aufbau_;
      aufbau_ = true;
      TrackBarTFak->setValue(static_cast<int>(std::lround(truebung_)));
      aufbau_ = vorher;
      Berechne();
    }
  });
  connect(EditRL, &QLineEdit::editingFinished, this, [this] {
    if (LiesZahl(EditRL, -50.0, 400.0, kRLFalsch, ruecklauf_)) Berechne();
  });
  // A step first reads back the value the tied field now holds and checks it like a typed one.
  connect(UpDownRL, &TUpDown::geklickt, this, [this](bool) {
    if (LiesZahl(EditRL, -50.0, 400.0, kRLFalsch, ruecklauf_)) Berechne();
  });
  // With the box on, the return temperature entries are locked and the input is flagged as
  // standstill.
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool an) {
    EditRL->setEnabled(!an);
    UpDownRL->setEnabled(!an);
    if (!aufbau_) Berechne();
  });
  connect(EditTA, &QLineEdit::editingFinished, this, [this] {
    if (LiesZahl(EditTA, -50.0, 100.0, kTAFalsch, aussen_)) Berechne();
  });
  connect(CheckBoxTA, &QCheckBox::toggled, this, [this](bool an) {
    EditTA->setEnabled(!an);
    if (!aufbau_) Berechne();
  });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool an) {
    if (aufbau_) return;
    // On, the mounting becomes 4; off, it goes back to the mounting saved when the dialog was
    // shown. done restores the saved mounting in any case.
    G().plant.KollektorMontage = an ? 4 : gesichertMontage_;
    SetNeigungsAnzeige();
    Berechne();
  });
  const auto neigungLesen = [this] {
    // Starting from the plant's tilt means a refused entry rewrites the field with it.
    double ng = G().plant.KollektorNeigung;
    if (LiesZahl(EditNg, 0.0, 90.0, kNgFalsch, ng)) {
      G().plant.KollektorNeigung = static_cast<float>(ng);
      Berechne();
    }
  };
  connect(EditNg, &QLineEdit::editingFinished, this, neigungLesen);
  connect(UpDownNg, &TUpDown::geklickt, this, [this, neigungLesen](bool) {
    // A tilt typed or stepped here is a fixed plane's tilt.
    const auto& p = G().plant;
    if (p.KollektorMontage == 3 || p.KollektorMontage == 4) return;
    if (EditNg->isEnabled()) EditNg->setFocus();
    neigungLesen();
  });
  connect(BitBtnDruck, &QPushButton::clicked, this, [this] { Drucke(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { KopiereText(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { KopiereGrafik(); });
  // Closing with mrOk goes through done, which restores the plant values.
  connect(ButtonEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
  // The keys of the fields reach the check boxes, track bars and presets too.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                                    RadioButton5, RadioButton6, CheckBox1, CheckBoxTA, CheckBox2,
                                                    TrackBarNT, TrackBarZeit, TrackBarTFak})
    w->installEventFilter(this);
  // None of the buttons is a default one, so Enter presses a button only where it has the
  // focus ("Ende" after Escape).
  ButtonEnterKeys(this);
  // From the buttons and the report too, Escape goes to "Ende" (and closes from there).
  EscapeToButton(this, ButtonEnde);
  Beschriften();
  resize(940, 600);
}

// Sets every caption from the translation table. It runs at construction and on every show, so the
// language and today's date in the first preset stay current, e.g. "… - 05.03.".
void TFormMoment::Beschriften() {
  setWindowTitle(Q(T(TX::FormMomentCaption)));
  const QDate heute = QDate::currentDate();
  RadioButton1->setText(Q(T(TX::FormMomentRadioButton1)) + " - " + Zwei(heute.day()) + "." + Zwei(heute.month()) + ".");
  RadioButton2->setText(Q(T(TX::FormMomentRadioButton2)));
  RadioButton3->setText(Q(T(TX::FormMomentRadioButton3)));
  RadioButton4->setText(Q(T(TX::FormMomentRadioButton4)));
  RadioButton5->setText(Q(T(TX::FormMomentRadioButton5)));
  RadioButton6->setText(Q(T(TX::FormMomentRadioButton6)));
  Label2->setText(Q(T(TX::FormMomentLabel2)));
  Label4->setText(Q(T(TX::FormMomentLabel4)));
  EditTFak->setToolTip(QString::fromUtf8("atmosph. Trübungsfaktor (TL)"));
  TrackBarTFak->setToolTip(EditTFak->toolTip());
  Label5->setText(Q(T(TX::FormMomentLabel5)));
  Label6->setText(Q(T(TX::FormMomentLabel6)));
  Label7->setText(Q(T(TX::FormMomentLabel7)));
  CheckBox1->setText(Q(T(TX::FormMomentCheckbox1)));
  Label9->setText(Q(T(TX::FormMomentLabel9)));
  CheckBoxTA->setText(Q(T(TX::FormMomentCheckboxAussentemp)));
  Label11->setText(Q(T(TX::FormMomentLabel11)));
  LabelNg->setText(Q(T(TX::FormMomentLabelNg)));
  CheckBox2->setText(Q(T(TX::FormMomentCheckbox2)));
  BitBtnDruck->setText(Q(T(TX::FormMomentBitBtnDruck)));
  BitBtnDruck->setToolTip(Q(T(TX::FormMomentBitBtnDruckHint)));
  BitBtn2->setText(Q(T(TX::FormMomentBitBtn2)));
  BitBtn2->setToolTip(Q(T(TX::FormMomentBitBtn2Hint)));
  BitBtn3->setText(Q(T(TX::FormMomentBitBtn3)));
  BitBtn3->setToolTip(Q(T(TX::FormMomentBitBtn3Hint)));
  ButtonEnde->setText(Q(T(TX::FormMomentButtonEnde)));
}

void TFormMoment::showEvent(QShowEvent* e) {
  auto& p = G().plant;
  // Saved once per opening; gesichert_ stays set until done, so a second show cannot save the
  // tool's own edits as originals.
  if (!gesichert_) {
    gesichertMontage_ = p.KollektorMontage;
    gesichertOstWest_ = p.OstWestKollektor;
    gesichertNeigung_ = p.KollektorNeigung;
    gesichert_ = true;
  }
  // While set, no handler computes; the single computation follows once every field is filled.
  aufbau_ = true;
  Beschriften();
  const QDate heute = QDate::currentDate();
  jahr_ = heute.year();
  if (RadioButton1->isChecked()) SetzeDatum(heute.day(), heute.month());
  else if (RadioButton2->isChecked()) SetzeDatum(21, 3);
  else if (RadioButton3->isChecked()) SetzeDatum(21, 6);
  else if (RadioButton4->isChecked()) SetzeDatum(23, 9);
  else if (RadioButton5->isChecked()) SetzeDatum(21, 12);
  else SetzeDatum(tagZuletzt_, monatZuletzt_);
  // 48 quarters is 12:00.
  SetzeZeit(48);
  // Turbidity comes from the shared state, held within the field's range 2…20.
  truebung_ = std::clamp<double>(G().moment.TruebungsFaktor, 2.0, 20.0);
  EditTFak->setText(Zahl(truebung_, 1));
  TrackBarTFak->setValue(static_cast<int>(std::lround(truebung_)));
  // Return and outside temperature are members, so they keep their values between openings.
  EditRL->setText(Zahl(ruecklauf_, 0));
  EditTA->setText(Zahl(aussen_, 0));
  EditRL->setEnabled(!CheckBox1->isChecked());
  UpDownRL->setEnabled(!CheckBox1->isChecked());
  EditTA->setEnabled(!CheckBoxTA->isChecked());
  // Set under aufbau_, so the box's handler does not change the mounting.
  CheckBox2->setChecked(p.KollektorMontage == 4);
  SetNeigungsAnzeige();
  aufbau_ = false;
  Berechne();
  QDialog::showEvent(e);
  MaskEditZeit->setFocus();
}

// Restores the saved mounting, east-west flag and tilt, clears the status text and closes. Every
// way out of the dialog passes through here.
void TFormMoment::done(int r) {
  // The tool's tilt and mounting edits are for the instant only.
  if (gesichert_) {
    auto& p = G().plant;
    p.KollektorMontage = gesichertMontage_;
    p.OstWestKollektor = gesichertOstWest_;
    p.KollektorNeigung = gesichertNeigung_;
    gesichert_ = false;
  }
  if (SimCommandHooks().StatusText) SimCommandHooks().StatusText("");
  QDialog::done(r);
}

// Handles keys for the number fields, presets, check boxes and sliders; anything else goes to
// QDialog.
bool TFormMoment::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    // Up and Down in the time field step quarter hours instead of moving the cursor.
    if (o == MaskEditZeit && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      ZeitSchritt(k->key() == Qt::Key_Up ? 1 : -1);
      return true;
    }
    // Only a plain Escape counts; the keypad modifier alone is allowed.
    if (k->key() == Qt::Key_Escape && !(k->modifiers() & ~Qt::KeypadModifier)) {
      // From the date and the presets Escape closes the tool as cancelled; from every other
      // control it goes to "Ende".
      if (o == MaskEditDatum || qobject_cast<QRadioButton*>(o)) done(mrCancel);
      else ButtonEnde->setFocus(Qt::OtherFocusReason);
      return true;
    }
    // Radio buttons keep their own Enter handling.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<QRadioButton*>(o)) {
      // Enter confirms the field and moves on; it never closes the tool.
      if (auto* w = qobject_cast<QWidget*>(o)) {
        verweigert_ = false;
        // Emitting editingFinished runs the field's check as if the field had been left. Melde
        // sets verweigert_ when the value is refused, which keeps the focus in place.
        if (auto* e = qobject_cast<QLineEdit*>(w)) emit e->editingFinished();
        // A value refused stays in front, its field focused, as after leaving it.
        if (!verweigert_) FocusNextByEnter(w);
      }
      return true;
    }
  }
  return QDialog::eventFilter(o, ev);
}

// Writes the date under aufbau_ so the text handler stays quiet, then moves the day slider.
void TFormMoment::SetzeDatum(int tag, int monat) {
  const bool vorher = aufbau_;
  aufbau_ = true;
  MaskEditDatum->setText(Zwei(tag) + "." + Zwei(monat) + ".");
  aufbau_ = vorher;
  TagRegler(tag, monat);
}

void TFormMoment::TagRegler(int tag, int monat) {
  const bool vorher = aufbau_;
  aufbau_ = true;
  // 29 February goes to day 60, and any other day is held within the slider's 1…365.
  TrackBarNT->setValue(monat == 2 && tag == 29 ? 60 : std::clamp<int>(MonthDayToDayOfYear(monat, tag, 0), 1, 365));
  aufbau_ = vorher;
}

void TFormMoment::Melde(const std::string& text) {
  // The message takes the focus from the field it names: that is no leaving of the field,
  // so the field's check does not run (and speak) a second time meanwhile.
  verweigert_ = true;
  // While set, LiesZahl and Berechne return at once, so a focus change caused by the message box
  // cannot start a second check.
  meldet_ = true;
  ShowMessageLines(text);
  meldet_ = false;
}

// Moving the slider selects the custom preset, unlocks the date field, writes the date and
// computes.
void TFormMoment::TagGeschoben(int n) {
  if (aufbau_) return;
  std::int32_t monat = 1, tag = 1;
  DayOfYearToMonthDay(std::clamp(n, 1, 365), monat, tag);
  if (!RadioButton6->isChecked()) RadioButton6->setChecked(true);
  MaskEditDatum->setEnabled(true);
  SetzeDatum(tag, monat);
  Berechne();
}

void TFormMoment::SetzeZeit(int viertel) {
  // Wraps into 0…95, so −1 becomes 95 (23:45) and 96 becomes 0. Example: 37 → "09:15".
  viertel = ((viertel % 96) + 96) % 96;
  const bool vorher = aufbau_;
  // The field, up/down and slider are set together under aufbau_, so the slider does not compute
  // again.
  aufbau_ = true;
  MaskEditZeit->setText(Zwei(viertel / 4) + ":" + Zwei(viertel % 4 * 15));
  UpDown1->SetPosition(viertel);
  TrackBarZeit->setValue(viertel);
  aufbau_ = vorher;
}

// Rounds the typed time to the nearest quarter and steps from there. Up from 10:07 gives 10.117 ×
// 4 = 40.47 → 40, then 41 → "10:15". An unreadable time is reported and stepping starts from 48
// (12:00).
void TFormMoment::ZeitSchritt(int richtung) {
  const QStringList teile = MaskEditZeit->text().split(':');
  bool ok1 = false, ok2 = false;
  const int h = teile.value(0).trimmed().toInt(&ok1), mi = teile.value(1).trimmed().toInt(&ok2);
  int q = 48;
  if (ok1 && ok2 && h >= 0 && h < 24 && mi >= 0 && mi < 60) {
    q = static_cast<int>(std::lround((h + mi / 60.0) * 4.0));
  } else {
    ShowMessageLines(kZeitFalsch);
  }
  SetzeZeit(q + richtung);
  Berechne();
}

// Checks the field's text against min…max and stores it in wert only if it fits. Otherwise it
// reports the problem, rewrites the field and focuses it. It returns false without touching
// anything while a message is open.
bool TFormMoment::LiesZahl(QLineEdit* edit, double min, double max, const char* meldung, double& wert) {
  if (meldet_) return false;
  try {
    wert = CheckFloatRange(edit->text().trimmed().toStdString(), min, max);
    return true;
  } catch (const ERangeViolation& ex) {
    // A range violation brings its own message text; any other parse failure gets the fixed text.
    Melde(ex.what());
  } catch (const std::exception&) {
    Melde(meldung);
  }
  // wert still holds the value from before the failed read, so the field shows the last valid
  // value again; turbidity gets one decimal, the others none.
  edit->setText(Zahl(wert, edit == EditTFak ? 1 : 0));
  edit->setFocus();
  return false;
}

// Shows the plant's tilt on its up/down. The tilt entries are unlocked only for fixed mountings,
// not 3 or 4, and the sun-facing box follows mounting 4.
void TFormMoment::SetNeigungsAnzeige() {
  const auto& p = G().plant;
  UpDownNg->SetPosition(static_cast<int>(std::lround(p.KollektorNeigung)));
  const bool fest = p.KollektorMontage != 3 && p.KollektorMontage != 4;
  EditNg->setEnabled(fest);
  UpDownNg->setEnabled(fest);
  const bool vorher = aufbau_;
  aufbau_ = true;
  CheckBox2->setChecked(p.KollektorMontage == 4);
  aufbau_ = vorher;
}

// Reads the date and time fields, falling back on the last good ones, and fills Eingabe from them
// and the plant. It stores the computed result, then redraws the report and the picture. A silent
// return happens while the code sets widgets or a message is open.
void TFormMoment::Berechne() {
  if (aufbau_ || meldet_) return;
  // Date: "dd.mm." of this year; a date not in the calendar keeps the last one.
  const QStringList d = MaskEditDatum->text().split('.');
  bool ok1 = false, ok2 = false;
  const int tag = d.value(0).trimmed().toInt(&ok1), monat = d.value(1).trimmed().toInt(&ok2);
  if (ok1 && ok2 && IsValidDate(jahr_, monat, tag)) {
    tagZuletzt_ = tag;
    monatZuletzt_ = monat;
  } else {
    // The message comes first; the date is then written back and focused, and computing goes on
    // with the last good date.
    Melde(kDatumFalsch);
    SetzeDatum(tagZuletzt_, monatZuletzt_);
    MaskEditDatum->setFocus();
  }
  // Time: "hh:mm"; a bad time keeps the last one.
  const QStringList z = MaskEditZeit->text().split(':');
  const int h = z.value(0).trimmed().toInt(&ok1), mi = z.value(1).trimmed().toInt(&ok2);
  // The fallback is the last computed time in quarters, e.g. 54 → 13.5 h.
  double uhr = viertelZuletzt_ / 4.0;
  if (ok1 && ok2 && h >= 0 && h < 24 && mi >= 0 && mi < 60) {
    uhr = h + mi / 60.0;
  } else {
    Melde(kZeitFalsch);
    SetzeZeit(viertelZuletzt_);
    MaskEditZeit->setFocus();
  }
  // Kept as a quarter index: 23:55 gives 95.67 → 96, and % 96 turns it into 0.
  viertelZuletzt_ = static_cast<int>(std::lround(uhr * 4.0)) % 96;

  const auto& p = G().plant;
  Eingabe.Tag = tagZuletzt_;
  Eingabe.Monat = monatZuletzt_;
  Eingabe.Jahr = jahr_;
  Eingabe.Uhrzeit = uhr;
  Eingabe.Truebung = truebung_;
  Eingabe.Ruecklauf = ruecklauf_;
  Eingabe.RLStillstand = CheckBox1->isChecked();
  Eingabe.AussenNachNatur = CheckBoxTA->isChecked();
  Eingabe.Aussen = aussen_;
  Eingabe.Montage = p.KollektorMontage;
  Eingabe.Neigung = p.KollektorNeigung;
  Eingabe.Azimut = p.KollektorAzimut;
  Ergebnis = BerechneMoment(Eingabe, G().loc, p);
  // Written back so the next opening starts from this turbidity.
  G().moment.TruebungsFaktor = static_cast<float>(truebung_);

  // With the outside temperature taken from the computation, its locked field shows the computed
  // value.
  if (Eingabe.AussenNachNatur) {
    aussen_ = Ergebnis.AussenTemp;
    EditTA->setText(Zahl(aussen_, 0));
  }
  // For tracking mounting the up/down shows the computed tilt.
  if (p.KollektorMontage == 3) UpDownNg->SetPosition(static_cast<int>(std::lround(Ergebnis.NachfNeigung)));

  // A night result gets a dark report, and printing is enabled only for the day view.
  ZeigeBericht(MomentBericht(Eingabe, Ergebnis, p, false, ""), !Ergebnis.Tagansicht);
  BitBtnDruck->setEnabled(Ergebnis.Tagansicht);
  // A new image each time; Bild is also what the graphics copy puts on the clipboard.
  Bild = QImage(kBildBreite, kBildHoehe, QImage::Format_RGB32);
  QPainter g(&Bild);
  g.setRenderHint(QPainter::Antialiasing, false);
  MomentGrafik(g, Bild.rect(), Eingabe, Ergebnis, G().loc, p);
  g.end();
  Image1->setPixmap(QPixmap::fromImage(Bild));
}

namespace {

// Lays the report lines into Doc: tab stops, the heading bold and larger, the text colour.
void FuelleBericht(QTextDocument& doc, const std::vector<MomentZeile>& zeilen, const QColor& farbe, int punkt) {
  doc.clear();
  QFont schrift(Q(G().print.AnzeigeFont));
  schrift.setPointSize(punkt);
  doc.setDefaultFont(schrift);
  QTextCursor c(&doc);
  QTextBlockFormat bf;
  QList<QTextOption::Tab> tabs;
  // Tab stops scale with the point size: 170/250/330 at 9 pt, and about 208/306/403 at 11 pt.
  for (int x : {170, 250, 330}) tabs.append(QTextOption::Tab(x * punkt / 9.0, QTextOption::LeftTab));
  bf.setTabPositions(tabs);
  bool erste = true;
  for (const auto& z : zeilen) {
    // A block is added only between lines, so the document has no empty first line.
    if (!erste) c.insertBlock();
    erste = false;
    c.setBlockFormat(bf);
    QTextCharFormat cf;
    cf.setForeground(farbe);
    if (z.Kopf) {
      cf.setFontWeight(QFont::Bold);
      cf.setFontPointSize(punkt + 2);
    }
    c.insertText(Q(z.Text), cf);
  }
}

}  // namespace

// Night shows white text on dark blue, day black on white, with the view scrolled back to the top.
void TFormMoment::ZeigeBericht(const std::vector<MomentZeile>& zeilen, bool nacht) {
  QPalette pal = RichEdit1->palette();
  pal.setColor(QPalette::Base, nacht ? kNachtBericht : QColor(Qt::white));
  pal.setColor(QPalette::Text, nacht ? QColor(Qt::white) : QColor(Qt::black));
  RichEdit1->setPalette(pal);
  FuelleBericht(*RichEdit1->document(), zeilen, nacht ? QColor(Qt::white) : QColor(Qt::black), 9);
  RichEdit1->moveCursor(QTextCursor::Start);
}

// Puts the report on the clipboard twice: as formatted HTML and as tab-separated plain lines. This
// copy carries the program's name and version.
void TFormMoment::KopiereText() {
  const auto zeilen = MomentBericht(Eingabe, Ergebnis, G().plant, true,
                                    G().folders.ProgName + " " + G().folders.ProgVersion);
  QString text;
  for (const auto& z : zeilen) text += Q(z.Text) + "\n";
  // Rich text in the display font at 11 points, and the plain lines.
  QTextDocument doc;
  // On the clipboard a night report uses the dark blue as text colour, not as background.
  FuelleBericht(doc, zeilen, Ergebnis.Tagansicht ? QColor(Qt::black) : kNachtBericht, 11);
  // The clipboard takes ownership of the QMimeData object.
  auto* daten = new QMimeData;
  daten->setHtml(doc.toHtml());
  daten->setText(text);
  QApplication::clipboard()->setMimeData(daten);
  if (SimCommandHooks().StatusText) SimCommandHooks().StatusText(T(TX::MeldungTextinZA));
}

// Prints the day report on one page, or to pdfDatei when one is given. It returns true only when
// the page was printed; the night view prints nothing.
bool TFormMoment::Drucke(const QString& pdfDatei) {
  if (!Ergebnis.Tagansicht) return false;
  const auto zeilen = MomentBericht(Eingabe, Ergebnis, G().plant, true,
                                    G().folders.ProgName + " " + G().folders.ProgVersion);
  // The lines are captured by value, so the page painter does not depend on the dialog's state.
  const TSeitenMaler maler = [zeilen](QPainter& pa, const QRectF& mm, int) {
    TSeitenrahmen rahmen = TSeitenrahmen::Aus(G());
    rahmen.Font = Q(G().print.AnzeigeFont);
    rahmen.Punkt = 11;
    TDruckBlatt seite(pa, mm, rahmen);
    MomentDruck(seite, zeilen);
  };
  return tav::Drucke(this, G(), Q(T(TX::FormMomentCaption)), 1, maler, pdfDatei) == TDruckErgebnis::Gedruckt;
}

// Copies the picture from the last computation.
void TFormMoment::KopiereGrafik() {
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setImage(Bild);
  if (SimCommandHooks().StatusText) SimCommandHooks().StatusText(T(TX::MeldungGrafikinZA));
}

// Created on first use and kept for the program's whole run; it has no parent.
TFormMoment& FormMoment() {
  static TFormMoment* form = new TFormMoment;
  return *form;
}

// Sets the shared calculation mode to 2 and centres the dialog on the parent's window. It runs the
// dialog modally and returns the code given to done.
int ShowMoment(QWidget* parent) {
  auto& f = FormMoment();
  G().run.RechenModus = 2;
  if (parent) f.move(parent->window()->frameGeometry().center() - f.rect().center());
  return f.exec();
}

}  // namespace tav
