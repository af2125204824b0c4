/*
 * Paints prepared print blocks onto a sheet, and the Print functions build such a block from the
 * plant state and hand it to MaleBlock. Each row sits at its line number times the line height.
 * Each field is placed at a tab column, or just after the field before it. Fields that run past
 * the right margin are shrunk. Ruled lines are drawn last, and the lowest painted y is returned.
 */
#include "results/ui/DruckSeiten.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

namespace tav {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The text as it reads, without its index markup (for its width).
QString OhneMarkup(const QString& text) {
  QString t = text;
  static const QRegularExpression index(QStringLiteral(R"(\{[\\/]([^}]*)\})"));
  // Keeps only the text inside "{\…}" or "{/…}", so "m{\2}" measures as "m2".
  return t.replace(index, QStringLiteral("\\1"));
}

}  // namespace

int MaleBlock(TDruckBlatt& b, const TDruckBlock& block, int grenze) {
  b.P.setPen(Qt::black);
  b.P.setBrush(Qt::white);
  int lh = block.Klein ? b.ZK() : b.ZH();
  if (grenze > 0 && !block.Zeilen.empty()) {
    // A short page (Letter) at a fine resolution: the text is relatively taller.
    b.Schrift(0);
    const int letzte = block.Zeilen.back().Zeile;
    if (letzte > 0 && letzte * lh + b.Hoehe() > grenze) lh = std::max(1, (grenze - b.Hoehe()) / letzte);
  }
  const auto X = [&](int spalte) {
    if (spalte < 0 || spalte >= static_cast<int>(block.Tab.size())) return b.RL();
    // Tab stops are in 473rds of the text width: a width of 4730 and a tab of 100 put the column
    // 1000 right of the left margin.
    return b.RL() +
           static_cast<int>(std::lround(static_cast<double>(b.SB()) * block.Tab[static_cast<std::size_t>(spalte)] / 473.0));
  };
  int unten = 0;
  for (const TDruckFeldZeile& z : block.Zeilen) {
    const int yZeile = z.Zeile * lh - (z.Angehoben ? lh / 3 : 0);
    int ende = b.RL(), hoeheVorher = 0;
    bool erstes = true;
    for (const TDruckFeld& f : z.Felder) {
      b.Schrift(f.Groesse, f.Fett);
      QString text = Q(f.Text);
      const QString lesbar = f.Indiziert ? OhneMarkup(text) : text;
      int x = b.RL(), y = yZeile;
      if (f.Spalte == TDruckFeld::kDanach) {
        x = ende;
        y += (hoeheVorher - b.Hoehe()) / 2;  // a smaller text centred on the one before
      } else if (f.Spalte >= 0) {
        x = X(f.Spalte);
        const int frei = ende + b.Breite(QStringLiteral(" "));
        // When the previous text plus a blank already reaches this column, the fallback column is
        // used if it lies further right; otherwise the field follows directly after the previous
        // text.
        if (!erstes && frei >= x) x = f.Ausweich >= 0 && frei < X(f.Ausweich) ? X(f.Ausweich) : frei;
      }
      // Beyond the right margin: smaller, down to 6 points, then cut.
      if (f.Indiziert) {
        int delta = f.Groesse;
        while (b.Breite(lesbar) > b.RR() - x && b.Rahmen().Punkt + delta > 6) b.Schrift(--delta, f.Fett);
        ende = b.TextIndiziert(x, y, text);
      } else {
        ende = b.TextPassend(x, y, text, b.RR(), f.Groesse, f.Fett);
      }
      hoeheVorher = b.Hoehe();
      unten = std::max(unten, y + hoeheVorher);
      erstes = false;
    }
  }
  b.Schrift(0);
  if (!block.Regeln.empty()) {
    const int rechts = X(block.RegelSpalte) + b.Breite(Q(block.RegelText));
    b.P.setPen(QPen(Qt::black, b.Stift()));
    // Each rule runs at its line's height, from the left margin to the end of the rule text placed
    // at its column.
    for (int l : block.Regeln) b.P.drawLine(b.RL(), l * lh, rechts, l * lh);
    b.P.setPen(Qt::black);
  }
  return unten;
}

// The descriptions end above the tables' first line, 20.
int PrintAnlageBilanz(TDruckBlatt& b, const TavState& s) { return MaleBlock(b, DruckAnlageBilanz(s), 20 * b.ZH()); }
int PrintAnlagePool(TDruckBlatt& b, const TavState& s) { return MaleBlock(b, DruckAnlagePool(s), 20 * b.ZH()); }
int PrintAnlageOeko(TDruckBlatt& b, const TavState& s) { return MaleBlock(b, DruckAnlageOeko(s), 20 * b.ZH()); }
int PrintPoolBilanz(TDruckBlatt& b, const TavState& s, int startZeile) {
  return MaleBlock(b, DruckPoolBilanz(s, startZeile));
}
int PrintOekoBilanz(TDruckBlatt& b, const TavState& s) { return MaleBlock(b, DruckOekoBilanz(s)); }

}  // namespace tav
