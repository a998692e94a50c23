#pragma once
// A side panel of the main window. It asks its splitter for the width and
// height it was given, and remembers the size it last had on screen, so that
// the size is kept while the panel is hidden.
#include <QWidget>

class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* owner = nullptr) : QWidget(owner) {}

    int PreferredWidth = 100;
    int PreferredHeight = 100;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
