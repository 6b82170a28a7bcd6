// TFormAdv: the advertising window. Four of the maker's other games, drawn at random from the
// adverts of the start-up document, each a large button with the game's picture and name that
// opens the game's page.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "promo/UrlFetch.h"

class QFrame;
class TKibQuizButton;

namespace zagadrix {
class RandomSource;
class TImageBox;
}  // namespace zagadrix

class TFormAdv : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kButtons = 4;
  // A start-up document must list more adverts than this for the window to fill.
  static constexpr int kFewestAdverts = 3;

  explicit TFormAdv(QWidget* parent = nullptr);

  // Fetches the start-up document, draws four distinct adverts and fills the buttons; shows
  // the no-connection state when the document cannot be had or lists too few adverts. A
  // picture that cannot be fetched or read stops the filling with an error box.
  void FillAdverts();

  // The page each advert button opens.
  const std::array<std::string, kButtons>& Links() const { return links_; }
  // The advert numbers on the buttons after the last complete filling (0: none).
  const std::array<int, kButtons>& AdvertNumbers() const { return shown_; }

  // What the window reaches outside itself; tests replace them.
  zagadrix::UrlFetcher Fetch = zagadrix::FetchUrl;
  std::string DocumentUrl = zagadrix::StartupDocumentUrl();
  std::function<void(const QString&)> ShowError;
  zagadrix::RandomSource* Random;

  zagadrix::TImageBox* Image1;
  zagadrix::TImageBox* Image0;
  QFrame* Panel1;
  std::array<TKibQuizButton*, kButtons> ButtonAdv;
  TKibQuizButton* Button2;
  TKibQuizButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyFonts();
  void ShowNoConnection();
  bool FillButton(int index, int advert, const std::string& document);
  void ButtonAdvClick(int index);

  std::array<std::string, kButtons> links_;
  std::array<int, kButtons> shown_{};
};
