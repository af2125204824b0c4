#pragma once
// TFormProfilEdit: edits one hot-water load profile: its name, the share of the day's draw in each
// hour (0..50 %, drawn as bars: blue when they add up to 100, red otherwise) and optionally twelve
// monthly factors (arrows 0..200 %, any factor the catalogue takes typed) that can be rescaled so
// a month or the year's mean becomes 100 %. Each number is a field with its arrows (TUpDown), so
// every digit typed stays: an hour beyond 0..50 gets its message when the field is left.
// OK stores the profile, sorts and rewrites the catalogue and reads it again; Cancel changes nothing.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace tav {

struct TavState;
class TUpDown;

// The day profile drawn from 24 hourly shares.
class TTagesProfil : public QWidget {
  Q_OBJECT
 public:
  explicit TTagesProfil(QWidget* parent = nullptr);
  void SetWerte(const std::array<int, 24>& w);
  const std::array<int, 24>& Werte() const { return werte_; }
  int Summe() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::array<int, 24> werte_{};
};

class TFormProfilEdit : public QDialog {
  Q_OBJECT
 public:
  explicit TFormProfilEdit(TavState& s, QWidget* parent = nullptr);

  // Opens the editor for profile index (1..ProfilAnzahl) with the day's hot water in kWh; returns
  // the modal result (1 = OK). An index outside the catalogue opens nothing and returns 2.
  // `neu`: the profile is a copy the file does not hold yet.
  int Bearbeite(int index, double tagesKWh, bool neu = false);
  // Closing without OK takes a profile out again that the editor put back into a list read
  // anew (see Speichere), so the list is the file.
  void done(int r) override;
  // Fills the fields without opening the window (tests and Bearbeite).
  void Fuelle(int index, double tagesKWh);

  QLineEdit* Edit1;
  QPushButton* SpeedButton1;  // "mit Jahresprofil"
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  std::array<QLineEdit*, 24> Stunden{};      // Edit2..Edit25
  std::array<TUpDown*, 24> StundenPfeile{};  // UpDown1..UpDown24, 0..50
  std::array<QLineEdit*, 13> Monate{};       // [1..12] EditJan..EditDez
  std::array<TUpDown*, 13> MonatsPfeile{};   // [1..12] UpDown25..UpDown36, 0..200
  std::array<QLabel*, 13> MonatKWh{};   // [1..12]
  std::array<QRadioButton*, 14> Bezug{};  // [1..12] months, [13] the average
  TTagesProfil* Image1;
  QLabel* Panel1;
  QLabel* LabelkWhd;
  QLabel* LabelSchnittPrz;
  QLabel* LabelkWhSchnitt;
  QPushButton* SpeedButton2;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;

  // Sets every month so that the chosen reference becomes 100 %; false (with a message) when the
  // reference is 0.
  bool Skaliere();
  // Days-weighted mean of the month fields in per cent.
  double Jahresmittel() const;
  // The whole number a field holds (what stands before anything else in it; 0 for none).
  static int Zahl(const QLineEdit* feld);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Zeichne();
  void UpdateJahresprofil();
  // The checks on leaving a field: false (with the message, the field corrected and focused)
  // when the field held what it may not.
  bool PruefeStunde(QLineEdit* feld);
  bool PruefeMonat(QLineEdit* feld);
  // Whether the user changed the field's text since it was filled (typed or by its arrows).
  static bool Geaendert(const QLineEdit* feld);
  bool Speichere();
  void JahresprofilAn(bool an);
  TavState& s_;
  int index_ = 0;
  bool neu_ = false;        // the profile is not in the file
  bool eingefuegt_ = false;  // put back into a list read anew
  QString nameGefuellt_;  // the name the field was filled with
  double tagesKWh_ = 0.0;
  bool fuellen_ = false;
  bool prueft_ = false;
};

}  // namespace tav
