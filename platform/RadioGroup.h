#pragma once
// A framed group of radio buttons of which one is chosen, known by its index.
#include <QGroupBox>

#include <initializer_list>

class QButtonGroup;

namespace platform {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // columns: the buttons run across that many columns, row by row.
    TRadioGroup(const QString& caption, std::initializer_list<const char*> items, QWidget* parent = nullptr,
                int columns = 1);

    // The chosen button's index; -1 when none is chosen.
    int ItemIndex() const;
    // Chooses the button at index; any other index chooses none.
    void SetItemIndex(int index);
    int Count() const;
    QString ItemText(int index) const;

signals:
    // The user chose the button at index.
    void Clicked(int index);

private:
    QButtonGroup* buttons_;
};

} // namespace platform
