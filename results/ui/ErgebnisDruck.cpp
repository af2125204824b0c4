/*
 * Draws the pages of a results print job. A page number picks a page description from the job, and
 * that page's part chooses which plant, balance and diagram printers fill the sheet between header
 * and footer. The energy-balance table is laid out here from the tabs and lines that
 * DruckEnergiebilanz supplies, with a heading size shrunk until the headings fit. Each page works
 * on a copy of the state with printing switched on. The printers chain by passing the bottom y of
 * one block as the start of the next.
 */
#include "results/ui/ErgebnisDruck.h"

#include <algorithm>
#include <cmath>


#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"
#include "results/AnlageReport.h"
#include "results/DruckBilanz.h"
#include "results/ResultReports.h"
#include "results/ui/DruckDiagramme.h"
#include "results/ui/DruckSeiten.h"
#include "results/ui/DruckUebersicht.h"
#include "results/ui/ResultPainter.h"

namespace tav {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString DruckJobTitel(const TavState& g, const std::string& zusatz) {
  return Q(T(TX::Simulation) + " - " + g.plant.ProjektName + zusatz);
}

int PrintEnergiebilanz(TDruckBlatt& b, const TavState& s, int startZeile, const TTextTable& texte) {
  const TDruckEnergiebilanz t = DruckEnergiebilanz(s, texte);
  const int zh = b.ZH();
  // Maps a tab column to an x position: the column's tab value times b.SB() / 473, rounded, added
  // to b.RL(). For example, a tab of 236.5 with SB 1892 gives RL + 946. A column outside the tab
  // list falls back to RL, so with an empty tab list the rule end below starts from RL.
  const auto X = [&](int spalte) {
    if (spalte < 0 || spalte >= static_cast<int>(t.Tab.size())) return b.RL();
    return b.RL() + static_cast<int>(std::lround(static_cast<double>(b.SB()) * t.Tab[static_cast<std::size_t>(spalte)] / 473.0));
  };
  // The two heading lines in one size, the largest (down to 6 points) in which every heading
  // ends a blank before the next heading of its line, or the right margin.
  int kopf = 0;
  for (;; --kopf) {
    b.Schrift(kopf, true);
    bool passt = true;
    for (std::size_t i = 0; i < 2 && i < t.Zeilen.size(); ++i) {
      const auto& zellen = t.Zeilen[i].Zellen;
      for (std::size_t k = 0; k < zellen.size(); ++k) {
        const int grenze = k + 1 < zellen.size() ? X(zellen[k + 1].Spalte) : b.RR();
        // A heading fits when its text plus one trailing blank ends no further right than the next
        // cell's column, or the right margin for the last cell. passt stays false once any cell
        // overflows.
        passt = passt && X(zellen[k].Spalte) + b.Breite(Q(zellen[k].Text) + QStringLiteral(" ")) <= grenze;
      }
    }
    // Stops when all headings fit or when the frame's point size plus the offset is 6 or less.
    // With a 10-point frame the loop tries offsets 0 to -4 at most; with a frame already at 6 or
    // below it stops at offset 0.
    if (passt || b.Rahmen().Punkt + kopf <= 6) break;
  }
  for (std::size_t i = 0; i < t.Zeilen.size(); ++i) {
    const TDruckZeile& z = t.Zeilen[i];
    for (const TDruckZelle& c : z.Zellen) {
      // Only the first two lines use the shrunk heading size, and they are always bold; body lines
      // use the base size and are bold only where the cell asks.
      b.Schrift(i < 2 ? kopf : 0, i < 2 || c.Fett);
      b.Text(X(c.Spalte), (startZeile + z.Zeile) * zh, Q(c.Text));
    }
  }
  b.Schrift(0);
  if (!t.Fussnote.empty()) {
    b.Schrift(-2);
    // The footnote sits at row 16.5 of the table, below the rule at row 15, in the font at offset
    // -2.
    b.Text(b.RL(), static_cast<int>((startZeile + 16.5) * zh), Q(t.Fussnote));
    b.Schrift(0);
  }
  int zeile = startZeile + t.SummenZeile;
  // A total line takes the SummenZeile row and pushes the specific-value line one row down. Both
  // are drawn a third of zh above their row.
  if (!t.Summe.empty()) {
    b.Text(b.RL(), zeile * zh - zh / 3, Q(t.Summe));
    ++zeile;
  }
  b.Text(b.RL(), zeile * zh - zh / 3, Q(t.SpezText));
  b.Schrift(0, true);
  // The value follows the label at its measured width, in bold.
  b.Text(b.RL() + b.Breite(Q(t.SpezText)), zeile * zh - zh / 3, Q(t.SpezWert));
  b.Schrift(0);
  // The rules under the units and above the year.
  const int rechts = X(static_cast<int>(t.Tab.size()) - 1) + b.Breite(Q(t.RegelText));
  b.P.setPen(QPen(Qt::black, b.Stift()));
  for (int l : {3, 15}) b.P.drawLine(b.RL(), (startZeile + l) * zh, rechts, (startZeile + l) * zh);
  // Returns the y just below the last written row; the caller places the diagram from it.
  return (zeile + 1) * zh - zh / 3;
}

void MaleErgebnisSeite(QPainter& pa, const QRectF& seiteMm, int n, const TErgebnisDruck& d, const TavState& s) {
  // Page numbers are 1-based. A number outside the job draws nothing, not even the header.
  if (n < 1 || n > static_cast<int>(d.Seiten.size())) return;
  const TDruckSeite& seite = d.Seiten[static_cast<std::size_t>(n - 1)];
  // The reports total the months into slot 13 of their arrays: they work on a copy.
  TavState g = s;
  // Printing mode is set on the copy only, so the shared state's DruckAktiv stays as it was.
  g.run.DruckAktiv = true;
  TDruckBlatt b(pa, seiteMm, d.Rahmen);
  b.Kopf(Q(T(seite.Kopf)));
  b.Schrift(0);
  const int zh = b.ZH();
  switch (seite.Teil) {
    case TDruckTeilSeite::Report:
      PrintUebersicht(b, g, d.Schema);
      break;
    case TDruckTeilSeite::Energie: {
      int y = PrintAnlageBilanz(b, g);
      // The table keeps its line 20 unless a long description reaches below it.
      y = PrintEnergiebilanz(b, g, std::max(20, (y + zh - 1) / zh));
      // Plant type 2 gets its own coverage diagram. Either diagram starts half a row below the
      // table.
      if (g.plant.AnlagenTypNr == 2) PrintDeckungsDiagramm2(b, g, y + zh / 2);
      else PrintDeckungsDiagramm(b, g, y + zh / 2);
      break;
    }
    case TDruckTeilSeite::Pool: {
      const int y = PrintAnlagePool(b, g);
      // (y + zh - 1) / zh rounds the block bottom up to whole rows. For example, y 1234 with zh 50
      // gives row 25, which beats 20.
      PrintPoolBilanz(b, g, std::max(20, (y + zh - 1) / zh));
      break;
    }
    case TDruckTeilSeite::Oeko: {
      PrintAnlageOeko(b, g);
      PrintOekoBilanz(b, g);
      PrintOekoDiagramm(b, g);
      break;
    }
  }
  // The footer uses the number stored in the page description rather than n.
  b.Fuss(59, seite.Nummer);
}

}  // namespace tav
