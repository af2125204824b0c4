#include "catalogues/ui/FormProfilEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "catalogues/KatalogDialogLogik.h"
#include "catalogues/Profile.h"
#include "foundation/ui/FeldTasten.h"
#include "foundation/KatalogDiensteDatei.h"
#include "foundation/StatusSink.h"
#include "catalogues/ui/EditorKnoepfe.h"
#include "catalogues/ui/KatalogUi.h"
#include "foundation/Messages.h"
#include "foundation/Sums.h"
#include "foundation/TavUtil.h"
#include "foundation/TavVar.h"
#include "foundation/TextTable.h"
#include "foundation/ui/SeitenTasten.h"
#include "foundation/ui/SysUtilsQt.h"
#include "foundation/ui/UpDown.h"

namespace tav {

namespace {

// Texts the editor keeps as they stand.
const char* const kNegativ = "Keine negativen Prozentangaben";
const char* const kMax50 = "Maximal 50% Tagesverbrauch in einer Stunde";
const char* const kAuf100 = "= 100 %";
const char* const kMonatsNamen[] = {"", "Jan", "Feb", "Mar", "Apr", "Mai", "Jun",
                                    "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
constexpr int kNameMax = 45;
constexpr int kStundeMax = 50, kMonatPfeilMax = 200;
// The field's text when the editor was filled, and the last the checks let stand.
constexpr char kGefuellt[] = "gefuellt";
constexpr char kGueltig[] = "gueltig";

std::string S(const QString& s) { return s.toStdString(); }
QString Komma1(double x) { return Q(FloatToCommaStr(1, 1, static_cast<float>(x))); }

// A number field of the editor with its arrows beside it, in one cell of the page's grid.
QLineEdit* ZahlFeld(const QString& name, QWidget* seite) {
  auto* e = new QLineEdit(seite);
  e->setObjectName(name);
  e->setAlignment(Qt::AlignRight);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance("00000") + 12);
  return e;
}

QWidget* MitPfeilen(QLineEdit* feld, TUpDown* pfeile, QWidget* seite) {
  auto* zelle = new QWidget(seite);
  auto* l = new QHBoxLayout(zelle);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  feld->setParent(zelle);
  pfeile->setParent(zelle);
  l->addWidget(feld);
  l->addWidget(pfeile);
  l->addStretch();
  return zelle;
}

void Setze(QLineEdit* feld, int wert) {
  const QString t = QString::number(wert);
  feld->setText(t);
  feld->setProperty(kGefuellt, t);
  feld->setProperty(kGueltig, t);
}

}  // namespace

TTagesProfil::TTagesProfil(QWidget* parent) : QWidget(parent) {
  setObjectName("Image1");
  setFixedSize(385, 112);
}

void TTagesProfil::SetWerte(const std::array<int, 24>& w) {
  werte_ = w;
  update();
}

int TTagesProfil::Summe() const {
  int s = 0;
  for (int v : werte_) s += v;
  return s;
}

void TTagesProfil::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(30, 10, 30, 93);
  p.drawLine(30, 93, 370, 93);
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygon({QPoint(28, 10), QPoint(30, 3), QPoint(32, 10)}));
  p.drawPolygon(QPolygon({QPoint(370, 91), QPoint(377, 93), QPoint(370, 95)}));
  QFont f = font();
  f.setPixelSize(10);
  p.setFont(f);
  p.drawText(10, 13 + 9, "%");
  const std::pair<int, const char*> achse[] = {{22, "0"}, {110, "6"}, {192, "12"}, {277, "18"}, {363, "24 h"}};
  for (auto [x, t] : achse) p.drawText(x, 96 + 11, t);
  p.setPen(QPen(Qt::gray, 1));
  for (int k = 1; k <= 5; ++k) p.drawLine(28, 93 - 16 * k, 366, 93 - 16 * k);
  p.setPen(QPen(Summe() == 100 ? Qt::blue : Qt::red, 1));
  p.setBrush(Qt::NoBrush);
  QPolygon linie;
  linie << QPoint(31, 92);
  for (int i = 1; i <= 24; ++i) {
    const int v = std::clamp(werte_[static_cast<std::size_t>(i - 1)], 0, 55);
    const int y = 92 - static_cast<int>(std::lround(v * 8.0 / 5.0));
    linie << QPoint((i - 1) * 14 + 31, y) << QPoint(i * 14 + 31, y) << QPoint(i * 14 + 31, 92);
  }
  p.drawPolyline(linie);
}

TFormProfilEdit::TFormProfilEdit(TavState& s, QWidget* parent) : QDialog(parent), s_(s) {
  setObjectName("FormProfilEdit");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->installEventFilter(this);
  auto* nameLabel = new QLabel(Q(T(TX::FormProfEditLabel1)), this);
  nameLabel->setBuddy(Edit1);
  SpeedButton1 = new QPushButton(Q(T(TX::FormProfEditSpeedButton1)), this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setCheckable(true);
  connect(SpeedButton1, &QPushButton::clicked, this, [this](bool an) {
    JahresprofilAn(an);
    if (an) PageControl1->setCurrentWidget(TabSheet2);
  });

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageKeys(this, PageControl1);
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet1, Q(T(TX::FormProfEditTabSheet1)));
  PageControl1->addTab(TabSheet2, Q(T(TX::FormProfEditTabSheet2)));

  // Day page: four rows of six hours, the drawing and the sum.
  auto* tag = new QVBoxLayout(TabSheet1);
  tag->addWidget(new QLabel(Q(T(TX::FormProfEditLabel2)), TabSheet1));
  auto* stunden = new QGridLayout;
  for (int h = 0; h < 24; ++h) {
    // Any digits may be typed: an hour beyond 0..50 gets its message when the field is left;
    // the arrows step within 0..50.
    QLineEdit* feld = ZahlFeld(QString("Edit%1").arg(h + 2), TabSheet1);
    auto* pfeile = new TUpDown(feld, 0, kStundeMax, 1, TabSheet1);
    pfeile->setObjectName(QString("UpDown%1").arg(h + 1));
    pfeile->ArrowKeys = true;
    const QString hinweis = QString("%1 - %2 ").arg(h).arg(h + 1) + Q(T(TX::FormProfEditUhr));
    feld->setToolTip(hinweis);
    pfeile->setToolTip(hinweis);
    feld->installEventFilter(this);
    connect(feld, &QLineEdit::textChanged, this, [this] {
      if (!fuellen_) Zeichne();
    });
    Stunden[static_cast<std::size_t>(h)] = feld;
    StundenPfeile[static_cast<std::size_t>(h)] = pfeile;
    const int zeile = h / 6, spalte = h % 6;
    auto* l = new QLabel(QString("%1-%2").arg(h).arg(h + 1), TabSheet1);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(feld);
    stunden->addWidget(l, zeile, 2 * spalte);
    stunden->addWidget(MitPfeilen(feld, pfeile, TabSheet1), zeile, 2 * spalte + 1);
  }
  tag->addLayout(stunden);
  Image1 = new TTagesProfil(TabSheet1);
  Panel1 = new QLabel(TabSheet1);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  auto* unten = new QHBoxLayout;
  unten->addWidget(Image1);
  unten->addWidget(Panel1, 0, Qt::AlignBottom);
  unten->addStretch();
  tag->addLayout(unten);

  // Year page: factor, kWh and reference per month; the averages and the rescale button.
  auto* jahr = new QGridLayout(TabSheet2);
  jahr->addWidget(new QLabel(Q(T(TX::FormProfEditLabel3)), TabSheet2), 0, 0, 1, 4);
  for (int m = 1; m <= 12; ++m) {
    const int zeile = 1 + (m - 1) % 6, sp = (m - 1) / 6 * 4;
    // A factor is taken as typed, also beyond the arrows' 0..200.
    QLineEdit* feld = ZahlFeld(QString("Edit") + kMonatsNamen[m], TabSheet2);
    auto* pfeile = new TUpDown(feld, 0, kMonatPfeilMax, 1, TabSheet2);
    pfeile->setObjectName(QString("UpDown%1").arg(24 + m));
    pfeile->ArrowKeys = true;
    feld->installEventFilter(this);
    connect(feld, &QLineEdit::textChanged, this, [this] {
      if (!fuellen_) UpdateJahresprofil();
    });
    Monate[static_cast<std::size_t>(m)] = feld;
    MonatsPfeile[static_cast<std::size_t>(m)] = pfeile;
    auto* r = new QRadioButton(Q(Texts().Monatsnamen[static_cast<std::size_t>(m)]).left(3), TabSheet2);
    r->setObjectName(QString("RadioButton%1").arg(m));
    Bezug[static_cast<std::size_t>(m)] = r;
    auto* kwh = new QLabel(TabSheet2);
    kwh->setObjectName(QString("LabelkWh") + kMonatsNamen[m]);
    kwh->setMinimumWidth(kwh->fontMetrics().horizontalAdvance("00,0 kWh/d"));
    MonatKWh[static_cast<std::size_t>(m)] = kwh;
    jahr->addWidget(r, zeile, sp);
    jahr->addWidget(MitPfeilen(feld, pfeile, TabSheet2), zeile, sp + 1);
    jahr->addWidget(kwh, zeile, sp + 2);
  }
  Bezug[13] = new QRadioButton(Q(T(TX::Durchschnitt)), TabSheet2);
  Bezug[13]->setObjectName("RadioButton13");
  LabelSchnittPrz = new QLabel(TabSheet2);
  LabelSchnittPrz->setObjectName("LabelSchnittPrz");
  LabelkWhSchnitt = new QLabel(TabSheet2);
  LabelkWhSchnitt->setObjectName("LabelkWhSchnitt");
  LabelkWhd = new QLabel(TabSheet2);
  LabelkWhd->setObjectName("LabelkWhd");
  SpeedButton2 = new QPushButton(QString::fromUtf8(kAuf100), TabSheet2);
  SpeedButton2->setObjectName("SpeedButton2");
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { Skaliere(); });
  jahr->addWidget(Bezug[13], 7, 0);
  jahr->addWidget(LabelSchnittPrz, 7, 1);
  jahr->addWidget(LabelkWhSchnitt, 7, 2);
  jahr->addWidget(SpeedButton2, 7, 5);
  jahr->addWidget(LabelkWhd, 8, 0, 1, 4);
  jahr->setColumnMinimumWidth(3, 20);

  QHBoxLayout* knoepfe = EditorKnoepfe(this, ButtonOK, ButtonCancel, [this] { return Speichere(); });

  auto* kopf = new QHBoxLayout;
  kopf->addWidget(nameLabel);
  kopf->addWidget(Edit1, 1);
  kopf->addWidget(SpeedButton1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(kopf);
  v->addWidget(PageControl1);
  v->addLayout(knoepfe);
  setWindowTitle(Q(T(TX::FormProfEditCaption)));
}

void TFormProfilEdit::JahresprofilAn(bool an) {
  SpeedButton1->setChecked(an);
  ShowPage(PageControl1, PageControl1->widget(1), an);
  if (an) UpdateJahresprofil();
}

void TFormProfilEdit::Fuelle(int index, double tagesKWh) {
  index_ = index;
  tagesKWh_ = tagesKWh;
  const TProfil& p = s_.cat.Profile[static_cast<std::size_t>(index)];
  fuellen_ = true;
  nameGefuellt_ = Q(p.Name);
  FuelleNamensFeld(Edit1, nameGefuellt_, kNameMax);
  for (int h = 0; h < 12; ++h) {
    Setze(Stunden[static_cast<std::size_t>(h)], p.Vormittag[static_cast<std::size_t>(h + 1)]);
    Setze(Stunden[static_cast<std::size_t>(h + 12)], p.Nachmittag[static_cast<std::size_t>(h + 1)]);
  }
  const bool jahr = AnyMonthNot100(p.Monate);
  for (int m = 1; m <= 12; ++m)
    Setze(Monate[static_cast<std::size_t>(m)], jahr ? p.Monate[static_cast<std::size_t>(m)] : 100);
  Bezug[13]->setChecked(true);
  fuellen_ = false;
  JahresprofilAn(jahr);
  UpdateJahresprofil();
  Zeichne();
  PageControl1->setCurrentWidget(TabSheet1);
}

int TFormProfilEdit::Bearbeite(int index, double tagesKWh, bool neu) {
  if (index < 1 || index > s_.cat.ProfilAnzahl) return 2;
  neu_ = neu;
  eingefuegt_ = false;
  Fuelle(index, tagesKWh);
  Edit1->setFocus();
  // Placed each time: left to itself, a window shown again lands a title bar lower.
  CentreOnDesktop(this);
  return exec();
}

int TFormProfilEdit::Zahl(const QLineEdit* feld) {
  std::int32_t code = 0;
  return StrToIntComma(feld->text().toStdString(), code);
}

bool TFormProfilEdit::Geaendert(const QLineEdit* feld) {
  return feld->text() != feld->property(kGefuellt).toString();
}

void TFormProfilEdit::Zeichne() {
  std::array<int, 24> w{};
  for (int h = 0; h < 24; ++h) w[static_cast<std::size_t>(h)] = Zahl(Stunden[static_cast<std::size_t>(h)]);
  Image1->SetWerte(w);
  Panel1->setText(Q(T(TX::Summe)) + ": " + QString::number(Image1->Summe()));
}

double TFormProfilEdit::Jahresmittel() const {
  double s = 0.0;
  for (int m = 1; m <= 12; ++m)
    s += MonatsTage[static_cast<std::size_t>(m)] * static_cast<double>(Zahl(Monate[static_cast<std::size_t>(m)]));
  return s / 365.0;
}

void TFormProfilEdit::UpdateJahresprofil() {
  for (int m = 1; m <= 12; ++m)
    MonatKWh[static_cast<std::size_t>(m)]->setText(
        Komma1(Zahl(Monate[static_cast<std::size_t>(m)]) * tagesKWh_ / 100.0) + " kWh/d");
  LabelkWhd->setText(Komma1(tagesKWh_) + " " + Q(T(TX::kWhproTag)));
  const double a = Jahresmittel();
  LabelSchnittPrz->setText(Komma1(a) + "%");
  LabelkWhSchnitt->setText(Komma1(a * tagesKWh_ / 100.0) + " kWh/d");
}

bool TFormProfilEdit::Skaliere() {
  double r = 0.0;
  for (int m = 1; m <= 12; ++m)
    if (Bezug[static_cast<std::size_t>(m)]->isChecked()) r = Zahl(Monate[static_cast<std::size_t>(m)]);
  if (Bezug[13]->isChecked()) r = RoundDecimals(1, Jahresmittel());
  if (r <= 0.0) {
    ShowMessageLines(T(TX::FehlerWertunzulaessig));
    return false;
  }
  const double f = 100.0 / r;
  fuellen_ = true;
  // The arrows' range holds here: a factor typed beyond it is scaled from its end.
  for (int m = 1; m <= 12; ++m) {
    QLineEdit* feld = Monate[static_cast<std::size_t>(m)];
    const int v = std::clamp(Zahl(feld), 0, kMonatPfeilMax);
    feld->setText(QString::number(std::clamp(static_cast<int>(std::lround(v * f)), 0, kMonatPfeilMax)));
    feld->setProperty(kGueltig, feld->text());
  }
  fuellen_ = false;
  UpdateJahresprofil();
  return true;
}

bool TFormProfilEdit::PruefeStunde(QLineEdit* feld) {
  std::string meldung;
  try {
    const int v = CheckIntRange(feld->text().trimmed().toStdString(), INT32_MIN, INT32_MAX);
    if (v >= 0 && v <= kStundeMax) {
      feld->setProperty(kGueltig, feld->text());
      return true;
    }
    feld->setText(v < 0 ? "0" : QString::number(kStundeMax));
    feld->setProperty(kGueltig, feld->text());
    meldung = v < 0 ? kNegativ : kMax50;
  } catch (const std::exception&) {
    // Deliberate: no whole number is refused and the last one the field held comes back, where
    // the designed conversion stored "abc" as 0 without a word.
    feld->setText(feld->property(kGueltig).toString());
    meldung = T(TX::FehlerWertunzulaessig);
  }
  feld->setFocus();
  prueft_ = true;
  ShowMessageLines(meldung);
  prueft_ = false;
  return false;
}

bool TFormProfilEdit::PruefeMonat(QLineEdit* feld) {
  std::string meldung;
  try {
    // Any factor the catalogue's reader takes stands as typed.
    CheckIntRange(feld->text().trimmed().toStdString(), -kProfilWertGrenze, kProfilWertGrenze);
    feld->setProperty(kGueltig, feld->text());
    return true;
  } catch (const ERangeViolation& e) {
    meldung = e.what();
  } catch (const std::exception&) {
    meldung = T(TX::FehlerWertunzulaessig);  // deliberate, as for the hours
  }
  feld->setText(feld->property(kGueltig).toString());
  feld->setFocus();
  prueft_ = true;
  ShowMessageLines(meldung);
  prueft_ = false;
  return false;
}

bool TFormProfilEdit::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (o == Edit1) Stunden[0]->setFocus(); else FocusNextByEnter(static_cast<QWidget*>(o));
      return true;
    }
    if (key == Qt::Key_Escape) {
      ButtonCancel->setFocus();
      return true;
    }
  }
  // Leaving a field checks it, whichever way; a message shown or another window in front takes
  // the focus without the user leaving the field.
  if (e->type() == QEvent::FocusOut && !fuellen_ && !prueft_) {
    const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
    if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
      for (QLineEdit* f : Stunden)
        if (o == f) PruefeStunde(f);
      for (int m = 1; m <= 12; ++m)
        if (o == Monate[static_cast<std::size_t>(m)] && PruefeMonat(Monate[static_cast<std::size_t>(m)]))
          UpdateJahresprofil();
    }
  }
  return QDialog::eventFilter(o, e);
}

bool TFormProfilEdit::Speichere() {
  // What the user did not change stands as the catalogue holds it.
  for (QLineEdit* f : Stunden)
    if (Geaendert(f) && !PruefeStunde(f)) return false;
  if (SpeedButton1->isChecked())
    for (int m = 1; m <= 12; ++m)
      if (Geaendert(Monate[static_cast<std::size_t>(m)]) && !PruefeMonat(Monate[static_cast<std::size_t>(m)]))
        return false;
  // A name left as it was filled is kept exactly (blanks around it included).
  std::string name = Edit1->text() == nameGefuellt_ ? S(nameGefuellt_) : S(Edit1->text().trimmed());
  if (Edit1->text().trimmed().isEmpty()) {
    Edit1->setFocus();
    ShowMessageLines(T(TX::FehlerWertunzulaessig));
    return false;
  }
  // Projects find their profile by name: a name another profile has gets a number.
  auto vergeben = [&](const std::string& n) {
    for (int i = 1; i <= s_.cat.ProfilAnzahl; ++i)
      if (i != index_ && s_.cat.Profile[static_cast<std::size_t>(i)].Name == n) return true;
    return false;
  };
  while (vergeben(name)) MakeUniqueName(name);
  // The entries as they are before this change, to find them again in a list read anew.
  const std::vector<std::string> eintraege = katalog::KatalogEintraege(ProfileText(s_.cat));
  const std::vector<TProfil> alt(s_.cat.Profile);
  const int altAnzahl = s_.cat.ProfilAnzahl;
  TProfil& p = s_.cat.Profile[static_cast<std::size_t>(index_)];
  p.Name = name;
  for (int h = 0; h < 12; ++h) {
    p.Vormittag[static_cast<std::size_t>(h + 1)] = Zahl(Stunden[static_cast<std::size_t>(h)]);
    p.Nachmittag[static_cast<std::size_t>(h + 1)] = Zahl(Stunden[static_cast<std::size_t>(h + 12)]);
  }
  // Deliberate: a month keeps the factor its field holds, also beyond the arrows' 0..200, where
  // filling the fields through 0..200 arrows would turn a stored 250 into 200 on an OK that
  // touched nothing, a silent change of the catalogue.
  for (int m = 1; m <= 12; ++m)
    p.Monate[static_cast<std::size_t>(m)] = SpeedButton1->isChecked() ? Zahl(Monate[static_cast<std::size_t>(m)]) : 100;
  // On OK the list is sorted by name; the entries held are followed to where the sort and
  // the rewrite (perhaps onto another program's change) put them.
  const std::vector<int> sortiert = SortProfile(s_.cat);
  std::vector<int> zu;
  const bool ok = WriteProfile(s_, NullStatus(), &zu);
  std::vector<int> wohin;  // from the list as it was before this OK
  bool neuGelesen = !zu.empty();
  if (ok) {
    wohin = katalog::Verkettet(sortiert, zu);
  } else if (zu.empty()) {
    s_.cat.Profile = alt;  // the file stays as it was, and so does the list
    s_.cat.ProfilAnzahl = altAnzahl;
    // Another program changed the file: the list is read as it is now.
    if (katalog::Veraltet(s_.cat.DateiStaende, ProfilDateiPfad(s_)))
      neuGelesen = LeseProfileNeuWennGeaendert(s_, NullStatus());
  }
  // Read anew without this change: the entries are found there as they were before it.
  if (!ok && neuGelesen)
    wohin = katalog::Zuordnung(eintraege, katalog::KatalogEintraege(ProfileText(s_.cat)), "Name");
  if (!wohin.empty()) {
    // Refused, the profile is kept where it was when the list read anew lacks it.
    index_ = ok ? katalog::Nach(wohin, index_)
                : NachAbgelehntem(s_.cat.Profile, s_.cat.ProfilAnzahl, kMaxProfile,
                                  alt[static_cast<std::size_t>(index_)], index_, neu_, wohin, eingefuegt_,
                                  s_.plant.ProfilNr);
  }
  if (!ok) {
    // The input stays for another OK or Cancel (the message said why it was not written).
    if (index_ < 1) done(2);  // a list another program filled meanwhile
    return false;
  }
  neu_ = eingefuegt_ = false;
  // Taken onto another program's list, a new profile was appended there: sorted in as well.
  if (!zu.empty()) {
    const std::vector<int> nochmal = SortProfile(s_.cat);
    bool bewegt = false;
    for (std::size_t i = 1; i < nochmal.size(); ++i) bewegt = bewegt || nochmal[i] != static_cast<int>(i);
    if (bewegt) {
      index_ = katalog::Nach(nochmal, index_);
      if (!WriteProfile(s_, NullStatus())) s_.cat.DateiStaende[ProfilDateiPfad(s_)].Veraltet = true;
    }
  }
  s_.run.ProjektGeaendert = true;
  // The edited profile becomes the project's.
  SelectProfil(s_, index_);
  return true;
}

void TFormProfilEdit::done(int r) {
  if (r != 1 && eingefuegt_) {
    std::vector<int> zu;
    NimmWiederHeraus(s_.cat.Profile, s_.cat.ProfilAnzahl, index_, zu, s_.plant.ProfilNr);
    index_ = 0;
    eingefuegt_ = false;
  }
  QDialog::done(r);
}

}  // namespace tav
