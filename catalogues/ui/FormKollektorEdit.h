#pragma once
// TFormKollektorEdit: one entry of the collector catalogue with its efficiency at x = 0.05
// and 0.10, the estimated stagnation temperature and the curve. Every field is read-only and
// there is no Cancel button: OK confirms the entry, rewrites the catalogue and makes the entry
// the project's collector; closing the window otherwise changes nothing.

#include <QDialog>
#include <vector>

#include "foundation/TavVar.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QRadioButton;
class QPushButton;

namespace tav {

class KennlinieBild;
class StatusSink;

class TFormKollektorEdit : public QDialog {
  Q_OBJECT
 public:
  TFormKollektorEdit(TavState& s, StatusSink& status, QWidget* parent = nullptr);

  // Shows entry nr (1-based) and runs the dialog. OK: 1, closed otherwise: 2.
  // `neu`: the entry is a copy the file does not hold yet.
  int Bearbeite(int nr, bool neu = false);
  // Where the entries of the list the editor opened on are now (katalog::Zuordnung), once a
  // rewrite wrote it or read it again; empty while the positions are as they were.
  const std::vector<int>& Zuordnung() const { return zu_; }
  // The project's collector where the list the editor leaves has it before its OK made the
  // entry the project's (another program's delete found as its message said).
  int ProjektGefunden() const { return gefunden_; }

  QLineEdit *Edit1, *EditQuelle, *Edit2, *Edit3, *Edit4, *EditIAM, *Edit5, *Edit6;
  QComboBox* ComboBox1;
  QRadioButton *RadioButton1, *RadioButton2;
  QLabel *Label13, *Label14, *Label15;
  KennlinieBild* Image2;
  QPushButton *ButtonOK, *ButtonCancel;

 protected:
  void accept() override;
  void reject() override;
 public:
  // Every way out stores the place (AFPos) where the next opening shows it.
  void done(int r) override;

 private:
  void Fuelle();
  void UpdateKennwerte();
  void SetKollEditReadOnly();

  TavState& s_;
  StatusSink& status_;
  int nr_ = 0;
  std::vector<int> zu_;
  int gefunden_ = 0;
  bool neu_ = false;        // the entry is not in the file
  bool eingefuegt_ = false;  // put back into a list read anew: Cancel takes it out again
};

}  // namespace tav
