/*
 * Loads the print header and logo into the shared DruckKopf, selects printers, paints the frame of
 * each page and runs print jobs onto a printer or a PDF file. A job goes from Drucke through
 * DruckeAuftrag either to SelectPrinter and the printer dialog or to DruckePdf. In both,
 * BerechneSeitenMasse writes the device's page metrics into g.print before MaleSeiten calls the
 * caller's TSeitenMaler once per page. TDruckBlatt derives its own metrics from the painter's
 * device, so one maler paints printer pages, PDF pages and SeitenBild pictures alike. The dialogs,
 * the PDF paper and the status line are reached through DruckHooks.
 */
#include "foundation/ui/Drucken.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLocale>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <langinfo.h>
#include <locale.h>
#endif

#include "foundation/AtomicFile.h"
#include "foundation/Messages.h"
#include "foundation/PrintLayout.h"
#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/ResBitmap.h"
#include "foundation/ui/SysUtilsQt.h"

namespace tav {

namespace {

constexpr const char* kBildFehlt = "Bildressource nicht gefunden!";
constexpr const char* kBildFormat = "Unpassendes Format der Bildressource!";
constexpr const char* kDruckerFehlt = "Der Drucker \"%1\" ist nicht mehr eingerichtet; gedruckt wird auf \"%2\".";
constexpr const char* kPdfFilter = "PDF-Datei (*.pdf)";
constexpr const char* kPdfNichtGeschrieben = "Die PDF-Datei \"%1\" konnte nicht geschrieben werden.";
constexpr double kMmProZoll = 25.4;
constexpr int kLogoSkala = 8;  // the built-in logo's drawing size times this, for paper
constexpr int kKleinstePunkte = 6;  // no printed text is fitted smaller

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Millimetres to device pixels, rounded: 210 mm at 600 dpi is 210 × 600 / 25.4 = 4960.6, so 4961.
int Px(double mm, double dpi) { return static_cast<int>(std::lround(mm * dpi / kMmProZoll)); }

}  // namespace

// ---- Print set-up ---------------------------------------------------------------------

TDruckKopf& DruckKopf() {
  // One header for the whole program: LoadPrintLogo and LadeDruckKopf write it, and
  // TSeitenrahmen::Aus copies from it for each frame.
  static TDruckKopf k;
  return k;
}

bool LoadPrintLogo(const std::string& datei) {
  auto& k = DruckKopf();
  // "NUL" succeeds without touching the disk and empties both copies; a frame that takes a null
  // logo draws none.
  if (datei == "NUL") {
    k.Logo = k.LogoGrau = QImage();
    return true;
  }
  QImage bild;
  if (datei == "FIX") {
    // The built-in logo is a drawing: rendered for paper, sharp at well over 300 ppi in the
    // header's logo box.
    QSvgRenderer svg(QStringLiteral(":/pictures/DruckLogo.svg"));
    if (svg.isValid()) {
      // Filled white before rendering, so the parts the drawing leaves transparent come out as
      // white paper.
      bild = QImage(svg.defaultSize() * kLogoSkala, QImage::Format_RGB32);
      bild.fill(Qt::white);
      QPainter pa(&bild);
      pa.setRenderHint(QPainter::Antialiasing, true);
      svg.render(&pa);
    } else {
      // When the drawing cannot be read, the JPEG resource of the same name stands in.
      bild = LoadResBitmap(QStringLiteral("DruckLogo"), ResTyp::Jpeg);
    }
  } else {
    const QString pfad = Q(datei);
    if (!QFileInfo(pfad).isFile()) {
      ShowIntMessageDlg(std::string(kBildFehlt) + "|" + datei, mtError, mbOKOnly);
      return false;
    }
    // QImageReader detects the format from the file's content, so the file need not be a JPEG;
    // what it cannot read comes back null and is rejected below.
    QImageReader leser(pfad);
    bild = leser.read();
  }
  if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0) {
    ShowIntMessageDlg(std::string(kBildFormat) + "|" + datei, mtError, mbOKOnly);
    return false;
  }
  // Assigned only after every check, so a failed load keeps the previous logo; the colour and grey
  // copies are made once here, not for each page.
  k.Logo = bild.convertToFormat(QImage::Format_RGB32);
  k.LogoGrau = bild.convertToFormat(QImage::Format_Grayscale8);
  return true;
}

void LadeDruckKopf(TavState& g) {
  DruckKopf().Zeilen = LoadHeaderLines(g.folders.DatenDir);
  // A logo that fails to load sets the setting to "NUL", so a later call neither retries it nor
  // shows the error again.
  if (g.settings.DrucklogoDatei != "NUL" && !LoadPrintLogo(g.settings.DrucklogoDatei))
    g.settings.DrucklogoDatei = "NUL";
}

bool DruckerVorhanden() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool SelectPrinter(QPrinter& printer, TavState& g, const std::string& name) {
  if (name.empty() || !DruckerVorhanden()) return false;
  QPrinterInfo info = QPrinterInfo::printerInfo(Q(name));
  if (info.isNull()) {
    info = QPrinterInfo::defaultPrinter();
    // A name no longer installed falls back to the default printer, or to the first installed one
    // when there is no default; the warning names both.
    if (info.isNull()) info = QPrinterInfo::availablePrinters().value(0);
    ShowIntMessageDlg(QString::fromUtf8(kDruckerFehlt).arg(Q(name), info.printerName()).toStdString(),
                      mtWarning, mbOKOnly);
  }
  printer.setPrinterName(info.printerName());
  // Full page: coordinates start at the paper's corner rather than at the printable area, so the
  // page metrics cover the whole sheet.
  printer.setFullPage(true);
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setColorMode(g.settings.FarbModus == 1 ? QPrinter::Color : QPrinter::GrayScale);
  const QRect seite = printer.pageLayout().fullRectPixels(printer.resolution());
  if (seite.width() <= 0 || seite.height() <= 0) return false;
  BerechneSeitenMasse(g.print, seite.width(), seite.height());
  return true;
}

// ---- The page frame -------------------------------------------------------------------

TSeitenrahmen TSeitenrahmen::Aus(const TavState& g) {
  TSeitenrahmen r;
  const auto& s = g.settings;
  const auto& k = DruckKopf();
  r.Kopfzeilen = k.Zeilen;
  r.Header = s.DruckHeader;
  r.Datum = s.DruckDatum;
  r.Farbe = s.FarbModus == 1;
  // The copy is chosen by colour mode once for each frame; a "NUL" setting leaves it null even
  // while DruckKopf still holds an image.
  if (s.DrucklogoDatei != "NUL") r.Logo = r.Farbe ? k.Logo : k.LogoGrau;
  r.Font = Q(s.DruckFont);
  r.ProgName = Q(g.folders.ProgName);
  r.ProgVersion = Q(g.folders.ProgVersion);
  r.Copyright = Q(g.folders.Copyright);
  // Taken once, so every page painted with this frame shows the same footer time.
  r.Zeit = QDateTime::currentDateTime();
  return r;
}

PrintState SeitenMasseFuer(const QPaintDevice& device, const QRectF& seiteMm) {
  PrintState m;
  // Each axis uses its own logical dpi, so a device with unequal resolutions keeps the page's
  // proportions.
  BerechneSeitenMasse(m, Px(seiteMm.width(), device.logicalDpiX()), Px(seiteMm.height(), device.logicalDpiY()));
  return m;
}

TDruckBlatt::TDruckBlatt(QPainter& pa, const QRectF& seiteMm, const TSeitenrahmen& rahmen)
    : P(pa), r_(rahmen), m_(SeitenMasseFuer(*pa.device(), seiteMm)) {
  // Saved here and restored by the destructor, so the translation, pen and font set for this page
  // do not carry into the caller's next page.
  P.save();
  // Moves the origin to the page's top left in pixels; the jobs here pass rectangles starting at
  // 0,0, so they shift nothing.
  P.translate(Px(seiteMm.left(), pa.device()->logicalDpiX()), Px(seiteMm.top(), pa.device()->logicalDpiY()));
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setRenderHint(QPainter::TextAntialiasing, true);
  // Pictures go into a PDF lossless, never as JPEG.
  P.setRenderHint(QPainter::LosslessImageRendering, true);
  P.setPen(Qt::black);
  P.setBrush(Qt::white);
  Schrift();
}

TDruckBlatt::~TDruckBlatt() { P.restore(); }

// With a factor of 0.4, a pen of k = 1 rounds to 0 and is raised to 1 pixel, so no line vanishes.
int TDruckBlatt::Stift(double k) const { return std::max(1, static_cast<int>(std::lround(k * m_.StiftFaktor))); }

void TDruckBlatt::Schrift(int delta, bool bold, bool underline) {
  delta_ = delta;
  font_ = QFont(r_.Font);
  // Never below 1 point: with Punkt 10, a delta of -12 still sets 1 point.
  font_.setPointSizeF(std::max(1, r_.Punkt + delta));
  font_.setBold(bold);
  font_.setUnderline(underline);
  // Numbers are right-aligned by padding to a width, a blank pair standing for a digit: that
  // holds only while every glyph keeps its own advance. Kerning ("11" moved closer) drew such
  // numbers up to 1,5 pt left of their column.
  font_.setKerning(false);
  P.setFont(font_);
}

int TDruckBlatt::Breite(const QString& text) const {
  // Measured on the painter's device, so widths are in the same device pixels as the page metrics.
  return QFontMetrics(P.font(), P.device()).horizontalAdvance(text);
}

int TDruckBlatt::Hoehe() const { return QFontMetrics(P.font(), P.device()).height(); }

void TDruckBlatt::Text(int x, int y, const QString& text) {
  // Y is the top of the text cell; adding the ascent gives the baseline QPainter draws on.
  P.drawText(x, y + QFontMetrics(P.font(), P.device()).ascent(), text);
}

void TDruckBlatt::TextRechts(int xRechts, int y, const QString& text) { Text(xRechts - Breite(text), y, text); }

int TDruckBlatt::TextPassend(int x, int y, const QString& text, int grenze, int delta, bool bold, bool underline) {
  // A limit left of X gives a width of 0, so the text is shrunk and then elided as far as it will
  // go.
  const int breite = std::max(0, grenze - x);
  Schrift(delta, bold, underline);
  // A text set smaller stands on the baseline of its place, beside its label.
  const int grundlinie = y + QFontMetrics(P.font(), P.device()).ascent();
  // One point at a time: with Punkt 10 and delta -1 it starts at 9, then tries 8, 7 and 6, and
  // stops there because 10 + d must stay at least 6.
  for (int d = delta - 1; Breite(text) > breite && r_.Punkt + d >= kKleinstePunkte; --d) Schrift(d, bold, underline);
  QString t = text;
  // Only when even the smallest size is too wide is the end cut off with an ellipsis.
  if (Breite(t) > breite) t = QFontMetrics(P.font(), P.device()).elidedText(t, Qt::ElideRight, breite);
  P.drawText(x, grundlinie, t);
  // The font stays at the size the text ended with; Kopf sets its font again after each line.
  return x + Breite(t);
}

int TDruckBlatt::TextIndiziert(int x, int y, const QString& text) {
  const QFont basis = P.font();
  const QFontMetrics fm(basis, P.device());
  int i = 0;
  while (i < text.size()) {
    const int auf = text.indexOf(QLatin1Char('{'), i);
    const bool index = auf >= 0 && auf + 1 < text.size() &&
                       (text[auf + 1] == QLatin1Char('\\') || text[auf + 1] == QLatin1Char('/'));
    const int zu = index ? text.indexOf(QLatin1Char('}'), auf) : -1;
    if (auf < 0 || !index || zu < 0) {
      const QString rest = text.mid(i);
      Text(x, y, rest);
      x += Breite(rest);
      break;
    }
    const QString vor = text.mid(i, auf - i);
    Text(x, y, vor);
    x += Breite(vor);
    const bool tief = text[auf + 1] == QLatin1Char('\\');
    const QString klein = text.mid(auf + 2, zu - auf - 2);
    QFont f = basis;
    f.setPointSizeF(basis.pointSizeF() * 0.7);
    P.setFont(f);
    // Subscripts drop a third of the base ascent and superscripts rise a quarter of it; the small
    // part is drawn at 70 % of the base size.
    const int dy = tief ? fm.ascent() / 3 : -fm.ascent() / 4;
    P.drawText(x, y + fm.ascent() + dy, klein);
    x += QFontMetrics(f, P.device()).horizontalAdvance(klein);
    // The base font comes back before the next plain stretch, which is measured and drawn in it.
    P.setFont(basis);
    i = zu + 1;
  }
  return x;
}

void TDruckBlatt::Zentriert(int y, const QString& text) {
  // With RL 100, RR 900 and a text 200 wide, x = 100 + 400 - 100 = 400.
  Text(RL() + (RR() - RL()) / 2 - Breite(text) / 2, y, text);
}

void TDruckBlatt::Kopf(const QString& titel) {
  const int zk = ZK();
  P.setPen(Qt::black);
  P.setBrush(Qt::white);
  if (r_.Header) {
    Schrift(-1);
    const int h = Hoehe();
    // Deliberate: each line is fitted before the logo where it runs beside it, else before
    // the right margin (smaller, then shortened), because a long line ran under the logo and
    // off the sheet.
    const QRect logo = LogoRechteck();
    // At most four header lines are printed, starting two small lines down, one font height apart.
    for (std::size_t i = 0; i < r_.Kopfzeilen.size() && i < 4; ++i) {
      const int y = 2 * zk + static_cast<int>(i) * h;
      // A line counts as beside the logo when its vertical span overlaps the logo rectangle; it
      // then ends one blank's width before the logo.
      const bool nebenLogo = !logo.isEmpty() && y < logo.bottom() && y + h > logo.top();
      TextPassend(RL(), y, Q(r_.Kopfzeilen[i]), nebenLogo ? logo.left() - Breite(QStringLiteral(" ")) : RR(), -1);
      // TextPassend can leave a smaller font behind, so each line starts again from the base size
      // minus one.
      Schrift(-1);
    }
    Schrift(0);
    if (!r_.Logo.isNull()) Logo();
  }
  if (r_.Farbe) {
    const QColor grau(244, 244, 244);
    P.setPen(grau);
    P.setBrush(grau);
    P.drawRect(QRect(QPoint(RL(), 6 * zk), QPoint(RR(), 8 * zk)));
  }
  P.setPen(QPen(Qt::black, Stift()));
  if (!r_.Farbe) P.drawLine(RL(), 6 * zk, RR(), 6 * zk);
  Schrift(0, true);
  // The program name sits one blank in from the left margin; the title, two points larger, is
  // centred over the same band.
  Text(RL() + Breite(QStringLiteral(" ")), 7 * zk - zk / 3, r_.ProgName + " " + r_.ProgVersion);
  Schrift(2, true);
  Zentriert(7 * zk - zk / 2, QStringLiteral("-   ") + titel + QStringLiteral("   -"));
  Schrift(0, true);
  if (!r_.Farbe) P.drawLine(RL(), 8 * zk, RR(), 8 * zk);
  P.setBrush(Qt::white);
  P.setPen(Qt::black);
}

QRect TDruckBlatt::LogoRechteck() const {
  if (!r_.Header || r_.Logo.isNull()) return {};
  const int kastenW = (RR() - RL()) / 3;
  // The box is a third of the width between the margins and 3.4 small lines tall; the rectangle
  // takes the size LogoImKasten gives for it and is right-aligned at the right margin, two small
  // lines down.
  const int kastenH = static_cast<int>(std::lround(ZK() * 3.4));
  const TGroesse g = LogoImKasten(kastenW, kastenH, r_.Logo.width(), r_.Logo.height());
  if (g.Breite <= 0 || g.Hoehe <= 0) return {};
  return QRect(RR() - g.Breite, 2 * ZK(), g.Breite, g.Hoehe);
}

void TDruckBlatt::Logo() {
  const QRect ziel = LogoRechteck();
  if (ziel.isEmpty()) return;
  // Converted to grey here as well, for a frame whose Logo was set in colour while Farbe is off.
  P.drawImage(ziel, r_.Farbe ? r_.Logo : r_.Logo.convertToFormat(QImage::Format_Grayscale8));
}

void TDruckBlatt::Fuss(int line, int seite) {
  const int alt = delta_;
  const bool fett = P.font().bold();
  // The footer is two points smaller than the font in use; delta and bold are restored afterwards
  // so the caller's text goes on unchanged.
  Schrift(alt - 2);
  const int y = line * ZH();
  Text(RL(), y, r_.Copyright);
  QString rechts = QString::fromStdString(T(TX::Seite)) + " " + QString::number(seite);
  if (r_.Datum) rechts = FussZeit(r_.Zeit) + " - " + rechts;
  TextRechts(RR(), y, rechts);
  Schrift(alt, fett);
}

int TDruckBlatt::Bild(const TDruckBild& bild, int x, int y, int width) {
  if (bild.Leer() || width <= 0) return 0;
  // The height keeps the aspect of Format: a 400 × 300 picture printed 1000 wide is 750 high.
  const int h = static_cast<int>(bild.Format.height() * width / bild.Format.width());
  if (bild.Vektor) {
    P.save();
    // A vector picture draws between its own save and restore, so changes it makes to pen, brush
    // or transform stay inside it; it is asked for greys when the frame is not in colour.
    bild.Vektor(P, QRectF(x, y, width, h), !r_.Farbe);
    P.restore();
  } else {
    P.drawImage(QRect(x, y, width, h), r_.Farbe ? bild.Raster : bild.Raster.convertToFormat(QImage::Format_Grayscale8));
  }
  return h;
}

QString FussZeit(const QDateTime& zeit) {
  // A fixed format: QDateTime's own formatting of digits does not follow the locale.
  return zeit.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// ---- The print job --------------------------------------------------------------------

TDruckHooks& DruckHooks() {
  // Each default dialog asks DesktopErreichbar first and, when refused, answers as cancelled: an
  // empty name or false.
  static TDruckHooks h{
      [](QWidget* parent, const QString& vorschlag) {
        if (!DesktopErreichbar("PDF-Datei")) return QString();
        return QFileDialog::getSaveFileName(parent, QString(), vorschlag, QString::fromUtf8(kPdfFilter));
      },
      [](QWidget* parent, QPrinter& printer) {
        if (!DesktopErreichbar("Druckerdialog")) return false;
        QPrintDialog d(&printer, parent);
        return d.exec() == QDialog::Accepted;
      },
      TPapier::System,
      {}};  // the main window gives the status line
  return h;
}

namespace {

// Letter is 215.9 × 279.4 mm and A4 is 210 × 297 mm, both portrait.
QRectF SeiteMm(bool letter) { return letter ? QRectF(0, 0, 215.9, 279.4) : QRectF(0, 0, 210, 297); }

QString XmlText(const QString& s) { return s.toHtmlEscaped(); }

// The document's metadata as XMP (title, author, creator tool).
QByteArray XmpMetadaten(const QString& titel, const QString& autor, const QString& programm) {
  // Each value is HTML-escaped before it is inserted, so <, > and & in a title cannot break the
  // XML.
  QString x = QStringLiteral(
                  "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                  "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                  "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                  "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                  " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                  "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
                  .arg(XmlText(titel));
  // An empty author leaves out the creator element altogether.
  if (!autor.isEmpty())
    x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n").arg(XmlText(autor));
  x += QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n<xmp:CreateDate>%2</xmp:CreateDate>\n"
                      "<pdf:Producer>Qt %3</pdf:Producer>\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
                      "<?xpacket end=\"w\"?>")
           .arg(XmlText(programm), QDateTime::currentDateTime().toString(Qt::ISODate), QString::fromLatin1(qVersion()));
  return x.toUtf8();
}

// A text string of the PDF: UTF-16BE with its byte-order mark, in hex, so that no character
// needs escaping.
QByteArray PdfText(const QString& text) {
  QByteArray hex = "<FEFF";
  // Each UTF-16 unit becomes four hex digits: "Ab" gives <FEFF00410062>, and a character beyond
  // the basic plane comes out as its surrogate pair.
  for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return hex + ">";
}

// Qt's PDF writer puts no author into the document information dictionary (only the XMP
// metadata carries it), where readers look for it first. The author is added as an
// incremental update: the information object again with /Author, its cross-reference and a
// trailer that points back at the writer's own. False when the file is not as the writer
// leaves it; the file is then unchanged.
bool AutorEintragen(const QString& datei, const QString& autor) {
  QFile f(datei);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray pdf = f.readAll();
  f.close();
  // The last startxref and the trailer before it are the ones a reader starts from; both must
  // exist.
  const qsizetype start = pdf.lastIndexOf("startxref");
  const qsizetype trailer = pdf.lastIndexOf("trailer", start);
  if (start < 0 || trailer < 0) return false;
  const QString schluss = QString::fromLatin1(pdf.mid(trailer, start - trailer));
  const auto zahl = [&](const QString& muster, const QString& text) {
    const QRegularExpressionMatch m = QRegularExpression(muster).match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
  };
  // Size, the information and root object numbers and the previous cross-reference offset are read
  // from that trailer; if any is missing, the file is left alone.
  const qint64 groesse = zahl(QStringLiteral("/Size\\s+(\\d+)"), schluss);
  const qint64 info = zahl(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"), schluss);
  const qint64 wurzel = zahl(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"), schluss);
  const qint64 vorher = zahl(QStringLiteral("startxref\\s+(\\d+)"), QString::fromLatin1(pdf.mid(start, 40)));
  if (groesse < 0 || info < 0 || wurzel < 0 || vorher < 0) return false;
  // The information object is found by its header at the start of a line; its dictionary body is
  // what lies between the first << after it and the last >> before its endobj.
  const QByteArray kopf = "\n" + QByteArray::number(info) + " 0 obj";
  const qsizetype objekt = pdf.indexOf(kopf);
  const qsizetype auf = objekt < 0 ? -1 : pdf.indexOf("<<", objekt);
  const qsizetype ende = objekt < 0 ? -1 : pdf.indexOf("endobj", objekt);
  const qsizetype zu = ende < 0 ? -1 : pdf.lastIndexOf(">>", ende);
  if (auf < 0 || zu < auf) return false;
  QByteArray neu = pdf;
  // The update starts on a line of its own, and its offset is recorded where the new object
  // begins.
  if (!neu.endsWith('\n')) neu += '\n';
  const qsizetype neuesObjekt = neu.size();
  // The same object number again, with the old entries plus /Author; a reader takes the latest
  // definition of an object.
  neu += QByteArray::number(info) + " 0 obj\n<<" + pdf.mid(auf + 2, zu - auf - 2) + "\n/Author " +
         PdfText(autor) + "\n>>\nendobj\n";
  const qsizetype xref = neu.size();
  // A one-entry cross-reference section for that object: 10 digits of offset, a 5-digit generation
  // and n, for example 0000012345 00000 n for an object at byte 12345, 20 bytes with the blanks
  // and newline.
  neu += "xref\n" + QByteArray::number(info) + " 1\n" +
         QByteArray::number(neuesObjekt).rightJustified(10, '0') + " 00000 n \n";
  // The new trailer repeats Size, Root and Info and points through /Prev at the writer's
  // cross-reference, so every other object is still found there.
  neu += "trailer\n<< /Size " + QByteArray::number(groesse) + " /Root " + QByteArray::number(wurzel) +
         " 0 R /Info " + QByteArray::number(info) + " 0 R /Prev " + QByteArray::number(vorher) +
         " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return WriteFileAtomic(datei.toStdString(), std::string_view(neu.constData(), static_cast<std::size_t>(neu.size())));
}

// The author of a printout: the first header line, when the header is printed and the user
// has written one (the hint line of a fresh installation is nobody's name).
QString Autor(const TavState& g) {
  const auto& zeilen = DruckKopf().Zeilen;
  if (!g.settings.DruckHeader || zeilen.empty()) return {};
  const QString erste = Q(zeilen.front()).trimmed();
  // The trimmed first line is compared with the fresh installation's trimmed hint; if they are
  // equal, there is no author.
  return erste == Q(T(TX::KopftxtHinweis)).trimmed() ? QString() : erste;
}

bool MaleSeiten(QPaintDevice& device, QPagedPaintDevice& paged, const QRectF& mm, int seiten,
                const TSeitenMaler& maler) {
  QPainter pa;
  if (!pa.begin(&device)) return false;
  for (int n = 1; n <= seiten; ++n) {
    // Device and paged are the same object passed as both types; a new page is started before
    // every page but the first, and a failed one stops the job.
    if (n > 1 && !paged.newPage()) return false;
    maler(pa, mm, n);
  }
  // Success also needs end() to succeed, which for a printer or a PDF writer finishes the output.
  return pa.end();
}

}  // namespace

bool LetterPapierFuer(int papierBreiteMm, QLocale::Territory land) {
  // Paper settings give the width in whole millimetres: 216 Letter (and Legal), 210 A4.
  if (papierBreiteMm > 0) return papierBreiteMm == 216;
  switch (land) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::PuertoRico:
    case QLocale::Guatemala:
    case QLocale::CostaRica:
    case QLocale::ElSalvador:
    case QLocale::Nicaragua:
    case QLocale::Panama:
    case QLocale::DominicanRepublic:
    case QLocale::Venezuela:
    case QLocale::Colombia:
    case QLocale::Chile:
    case QLocale::Philippines:
      return true;
    default:
      return false;
  }
}

bool LetterPapier() {
  int breite = 0;
#if defined(__GLIBC__) && defined(_NL_PAPER_WIDTH)
  // The paper setting of the environment (LC_ALL, LC_PAPER, LANG), read through a locale
  // object of its own: the process locale, which numbers depend on, stays untouched. The
  // C locale says A4 only because it must say something: then the country decides.
  const char* namen[] = {"LC_ALL", "LC_PAPER", "LANG"};
  std::string name;
  for (const char* n : namen) {
    const char* wert = std::getenv(n);
    // The first variable that is set and not empty wins, in the order LC_ALL, LC_PAPER, LANG.
    if (wert && *wert) {
      name = wert;
      break;
    }
  }
  if (!name.empty() && name != "C" && name != "POSIX" && name.rfind("C.", 0) != 0) {
    // A locale object carrying only the paper category, freed as soon as the width is read.
    if (locale_t l = newlocale(LC_PAPER_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
      union {
        const char* text;
        unsigned int zahl;
      } w{};
      // glibc answers this item with the number itself in the pointer's place; the union reads
      // that value back as the width in mm.
      w.text = nl_langinfo_l(_NL_PAPER_WIDTH, l);
      breite = static_cast<int>(w.zahl);
      freelocale(l);
    }
  }
#endif
  return LetterPapierFuer(breite, QLocale::system().territory());
}

QString PdfVorschlag(const QString& titel) {
  QString name = titel.trimmed();
  for (QChar& c : name)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('-');
  return name + QStringLiteral(".pdf");
}

bool DruckePdf(const QString& datei, TavState& g, const QString& titel, int seiten, const TSeitenMaler& maler,
               TPapier papier) {
  if (seiten <= 0) return false;
  // System asks LetterPapier; an explicit A4 or Letter overrides it.
  const bool letter = papier == TPapier::Letter || (papier == TPapier::System && LetterPapier());
  bool ok = false;
  {
    // The writer lives in this block so that its destructor has finished the file before its size
    // is checked and the author is added.
    QPdfWriter pdf(datei);
    const QString programm = Q(g.folders.ProgName) + " " + Q(g.folders.ProgVersion);
    pdf.setTitle(titel);
    pdf.setCreator(programm);
    pdf.setDocumentXmpMetadata(XmpMetadaten(titel, Autor(g), programm));
    // 600 dpi, and the page metrics below are computed at the same resolution, so the maler's
    // pixels match the writer's.
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    const QRectF mm = SeiteMm(letter);
    BerechneSeitenMasse(g.print, Px(mm.width(), 600), Px(mm.height(), 600));
    ok = MaleSeiten(pdf, pdf, mm, seiten, maler);
  }
  // An empty file counts as a failure even when painting reported success.
  ok = ok && QFileInfo(datei).size() > 0;
  // Without its entry in the information dictionary the author stays in the XMP metadata.
  if (const QString autor = Autor(g); ok && !autor.isEmpty()) AutorEintragen(datei, autor);
  if (!ok) ShowIntMessageDlg(QString::fromUtf8(kPdfNichtGeschrieben).arg(datei).toStdString(), mtError, mbOKOnly);
  return ok;
}

namespace {

// The job itself; Drucke adds its status line.
TDruckErgebnis DruckeAuftrag(QWidget* parent, TavState& g, const QString& titel, int seiten,
                             const TSeitenMaler& maler, const QString& pdfDatei, QString& pdfGeschrieben) {
  if (seiten <= 0) return TDruckErgebnis::Abgebrochen;
  auto pdf = [&](const QString& datei) {
    if (datei.isEmpty()) return TDruckErgebnis::Abgebrochen;
    if (!DruckePdf(datei, g, titel, seiten, maler, DruckHooks().Papier)) return TDruckErgebnis::Fehler;
    pdfGeschrieben = datei;
    return TDruckErgebnis::Gedruckt;
  };
  // A PDF file given by the caller skips the printer entirely.
  if (!pdfDatei.isEmpty()) return pdf(pdfDatei);
  std::string name = ChosenPrinter(g);
  // The printer setting comes first, then the system default, then the first installed printer.
  if (name.empty()) name = QPrinterInfo::defaultPrinterName().toStdString();
  if (name.empty() && DruckerVorhanden()) name = QPrinterInfo::availablePrinterNames().value(0).toStdString();
  QPrinter printer(QPrinter::HighResolution);
  // SelectPrinter also fails on an empty page rectangle; that case too goes to the PDF file
  // dialog.
  if (!SelectPrinter(printer, g, name)) {
    // No printer installed: the PDF file instead, named after the job.
    return pdf(DruckHooks().PdfDatei(parent, PdfVorschlag(titel)));
  }
  printer.setDocName(titel);
  if (!DruckHooks().DruckerDialog(parent, printer)) return TDruckErgebnis::Abgebrochen;
  // Recomputed after the dialog, which may change printer or paper, so the pages are painted for
  // the paper finally chosen.
  const QRect px = printer.pageLayout().fullRectPixels(printer.resolution());
  BerechneSeitenMasse(g.print, px.width(), px.height());
  const QRectF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  // The mm rectangle is moved to 0,0, so TDruckBlatt does not shift the page on the printer.
  return MaleSeiten(printer, printer, QRectF(0, 0, mm.width(), mm.height()), seiten, maler)
             ? TDruckErgebnis::Gedruckt
             : TDruckErgebnis::Fehler;
}

}  // namespace

TDruckErgebnis Drucke(QWidget* parent, TavState& g, const QString& titel, int seiten, const TSeitenMaler& maler,
                      const QString& pdfDatei) {
  QString pdf;
  const TDruckErgebnis ergebnis = DruckeAuftrag(parent, g, titel, seiten, maler, pdfDatei, pdf);
  // A PDF file is named where it went; only a printer's job was "sent to the printer". A job
  // cancelled or failed clears the line, so it never tells of an earlier job as of this one.
  if (DruckHooks().Status)
    DruckHooks().Status(ergebnis != TDruckErgebnis::Gedruckt ? QString()
                        : pdf.isEmpty()                      ? Q(T(TX::MeldungDruckenfertig))
                                        : Q(ReplaceHashMark(T(TX::MeldungPdfGeschrieben),
                                                            QDir::toNativeSeparators(pdf).toStdString())));
  return ergebnis;
}

QImage SeitenBild(const TSeitenMaler& maler, int n, double dpi, bool letter) {
  const QRectF mm = SeiteMm(letter);
  // A4 at 100 dpi is 827 × 1169 pixels.
  QImage bild(Px(mm.width(), dpi), Px(mm.height(), dpi), QImage::Format_RGB32);
  // The dots per metre make the image report Dpi as its logical resolution, so TDruckBlatt derives
  // metrics that match the image's size.
  bild.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  bild.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  bild.fill(Qt::white);
  QPainter pa(&bild);
  // Painting goes straight into the image; unlike the print jobs, this leaves g.print untouched.
  maler(pa, mm, n);
  return bild;
}

}  // namespace tav
