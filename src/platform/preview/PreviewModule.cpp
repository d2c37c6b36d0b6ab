// The module of Qt's print support (see platform/qt/PreviewView.h): a
// preview widget over a printer of its own.
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "platform/qt/PreviewView.h"

namespace {

class TQtPreviewView final : public TPreviewView {
 public:
  TQtPreviewView(QWidget* parent, const TPaintPages& paint) : Paint(paint), Printer(QPrinter::HighResolution) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    View = new QPrintPreviewWidget(&Printer, parent);
    View->setViewMode(QPrintPreviewWidget::SinglePageView);
    View->setZoomMode(QPrintPreviewWidget::FitInView);
    QObject::connect(View, &QPrintPreviewWidget::paintRequested, View, [this](QPrinter* printer) { Paint(*printer); });
  }
  // The widget goes first: it paints on the printer.
  ~TQtPreviewView() override { delete View.data(); }

  QWidget* Widget() const override { return View; }
  int PageCount() const override { return View->pageCount(); }
  void Update() override { View->updatePreview(); }
  void ShowAllPages() override { View->setAllPagesViewMode(); }
  void ShowOnePage() override {
    View->setSinglePageViewMode();
    View->fitInView();
  }

 private:
  TPaintPages Paint;
  QPrinter Printer;
  QPointer<QPrintPreviewWidget> View;
};

}  // namespace

extern "C" TPreviewView* ZbMakePreviewView(QWidget* parent, const TPaintPages& paint) {
  return new TQtPreviewView(parent, paint);
}
