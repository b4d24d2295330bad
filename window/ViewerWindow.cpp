#include "ViewerWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <span>
#include <system_error>

#include "BasicListing.h"
#include "Dialogs.h"
#include "GuessView.h"
#include "HexDump.h"
#include "HostPath.h"
#include "SaveDialog.h"
#include "Mode7Text.h"
#include "TextView.h"
#include "ui_ViewerWindow.h"

namespace tarvex {

namespace {

// The views in the order of the form's choice box.
constexpr ViewKind kViews[] = {ViewKind::BasicListing, ViewKind::Text, ViewKind::HexDump,
                               ViewKind::Mode7};

int IndexOf(ViewKind kind) {
  return static_cast<int>(std::find(std::begin(kViews), std::end(kViews), kind) -
                          std::begin(kViews));
}

// The chip's flash, at 50 fields a second: 48 of every 64 fields on, 16 off.
constexpr int kFieldMilliseconds = 20;
constexpr int kFlashOffMilliseconds = kFlashOffFields * kFieldMilliseconds;
constexpr int kFlashOnMilliseconds =
    (kFlashCycleFields - kFlashOffFields) * kFieldMilliseconds;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A name for the saved file: the entry's name kept in the dialog's folder,
// with the host's path separators made underscores.
QString OfferedName(QString name, const char* extension) {
  name.replace(u'/', u'_');
  name.replace(QDir::separator(), u'_');
  return name + QLatin1String(extension);
}

}  // namespace

ViewerWindow::ViewerWindow(const QString& name, std::vector<std::uint8_t> bytes,
                           std::uint32_t loadAddress, std::uint32_t execAddress, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui_(std::make_unique<Ui::ViewerWindow>()),
      bytes_(std::move(bytes)),
      loadAddress_(loadAddress),
      name_(name),
      screen_(DecodeMode7Screen(bytes_)) {
  ui_->setupUi(this);
  flashTimer_.setObjectName("FlashTimer");
  flashTimer_.setParent(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(name);
  ui_->TextView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  flashes_ = std::any_of(screen_.Cells.begin(), screen_.Cells.end(),
                         [](const Mode7Cell& cell) { return cell.Flash; });
  flashTimer_.setSingleShot(true);

  const ViewGuess guess = GuessView(bytes_, loadAddress, execAddress);
  ui_->ViewChoice->setCurrentIndex(IndexOf(guess.Kind));
  ui_->ReasonLabel->setText(QString::fromStdString(guess.Reason));

  connect(ui_->ViewChoice, &QComboBox::currentIndexChanged, this, &ViewerWindow::ShowView);
  connect(ui_->Basic4, &QCheckBox::toggled, this, &ViewerWindow::ShowView);
  connect(ui_->Zoom, &QCheckBox::toggled, this, &ViewerWindow::ShowPicture);
  connect(&flashTimer_, &QTimer::timeout, this, &ViewerWindow::ToggleFlash);
  connect(ui_->CopyButton, &QPushButton::clicked, this, &ViewerWindow::CopyView);
  connect(ui_->SaveTextButton, &QPushButton::clicked, this, &ViewerWindow::SaveText);
  connect(ui_->SavePictureButton, &QPushButton::clicked, this, &ViewerWindow::SavePicture);
  ShowView();
}

ViewerWindow::~ViewerWindow() = default;

bool ViewerWindow::ShowingMode7() const {
  return kViews[ui_->ViewChoice->currentIndex()] == ViewKind::Mode7;
}

QString ViewerWindow::ViewText() const {
  switch (kViews[ui_->ViewChoice->currentIndex()]) {
    case ViewKind::BasicListing:
      return FromUtf8(
          FormatBasicListing(bytes_, DumpStartAddress(loadAddress_),
                             ui_->Basic4->isChecked() ? BasicVersion::Basic4 : BasicVersion::Basic2,
                             ListingForm::Shown));
    case ViewKind::Text:
      return FromUtf8(FormatText(bytes_));
    case ViewKind::Mode7:
      return FromUtf8(FormatMode7Text(screen_));
    case ViewKind::HexDump:
      break;
  }
  return FromUtf8(FormatHexDump(bytes_, DumpStartAddress(loadAddress_)));
}

void ViewerWindow::ShowView() {
  const bool mode7 = ShowingMode7();
  ui_->Basic4->setVisible(kViews[ui_->ViewChoice->currentIndex()] == ViewKind::BasicListing);
  ui_->Zoom->setVisible(mode7);
  ui_->SavePictureButton->setEnabled(mode7);
  if (mode7) {
    ui_->Pages->setCurrentWidget(ui_->PicturePage);
    phase_ = Mode7FlashPhase::On;
    ShowPicture();
    if (flashes_) flashTimer_.start(kFlashOnMilliseconds);
    return;
  }
  flashTimer_.stop();
  ui_->Pages->setCurrentWidget(ui_->TextPage);
  ui_->TextView->setPlainText(ViewText());
}

QImage ViewerWindow::Picture() const {
  const RgbPicture picture = RenderMode7(screen_, phase_, ui_->Zoom->isChecked() ? 2 : 1);
  return QImage(picture.Pixels.data(), picture.Width, picture.Height, picture.Width * 3,
                QImage::Format_RGB888)
      .copy();
}

void ViewerWindow::ShowPicture() { ui_->PictureView->setPixmap(QPixmap::fromImage(Picture())); }

void ViewerWindow::ToggleFlash() {
  if (!ShowingMode7()) return;
  phase_ = phase_ == Mode7FlashPhase::On ? Mode7FlashPhase::Off : Mode7FlashPhase::On;
  ShowPicture();
  flashTimer_.start(phase_ == Mode7FlashPhase::On ? kFlashOnMilliseconds : kFlashOffMilliseconds);
}

void ViewerWindow::CopyView() {
  if (ShowingMode7()) {
    QApplication::clipboard()->setImage(Picture());
  } else {
    QApplication::clipboard()->setText(ViewText());
  }
}

void ViewerWindow::SaveText() {
  const QByteArray text = ViewText().toUtf8();
  SaveBytes("SaveTextDialog", OfferedName(name_, ".txt"), text);
}

void ViewerWindow::SavePicture() {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  Picture().save(&buffer, "PNG");
  SaveBytes("SavePictureDialog", OfferedName(name_, ".png"), png);
}

void ViewerWindow::SaveBytes(const char* dialogName, const QString& offeredName,
                             const QByteArray& bytes) {
  QFileDialog dialog(this);
  dialog.setObjectName(QLatin1String(dialogName));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(offeredName);
  const QString path = Dialogs::RunFileDialog(dialog);
  if (path.isEmpty()) return;
  // The same save as an entry's: a new file or a regular file replaced
  // whole, a link the user picked written through.
  std::error_code error;
  const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size()));
  if (SaveHostFile(HostPath(path), data, kWindowSave, error)) return;
  Dialogs::ShowMessage(this, QMessageBox::Warning, windowTitle(), CannotSaveText(path, error));
}

}  // namespace tarvex
