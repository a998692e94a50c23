#pragma once
// The case choices of the language wizard's G-Codes page: three framed radio
// groups made once and shown one below the other as the chosen G-code's path
// meets address groups. A group of n cases is 12 (n - 2) + 61 pixels high and
// the next one starts 6 pixels below it; the first starts at 6.
#include <QGroupBox>

#include <array>
#include <string>
#include <vector>

class QButtonGroup;

namespace wizards {

class TCaseRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TCaseRadioGroup(QWidget* parent);
    void SetItems(const std::vector<std::string>& items);
    int Count() const;
    QString ItemText(int index) const;
    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    // The user chose a case.
    void Clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceItems();
    QButtonGroup* buttons_;
};

class TRadioGroupArray {
public:
    // The three groups are made hidden on page, which owns them.
    explicit TRadioGroupArray(QWidget* page);

    // Every group emptied and hidden.
    void Clear();
    // The groups after g emptied and hidden; g must be below the count.
    void TrimAfter(int g);
    // The next group, n cases high, shown below the last; null when all three
    // are in use.
    TCaseRadioGroup* Add(int n);
    int GetCount() const { return count_; }
    int GetItemIndex(int i) const { return groups_[static_cast<std::size_t>(i)]->ItemIndex(); }
    TCaseRadioGroup* Group(int i) const { return groups_[static_cast<std::size_t>(i)]; }

    int NextTop = 6;

private:
    std::array<TCaseRadioGroup*, 3> groups_{};
    int count_ = 0;
};

} // namespace wizards
