#pragma once
// The small modal information window of the board's View menu: a picture,
// the message printed line by line, and an OK button. ShowMessage breaks the
// message, sizes the window to it, places it over its owner and shows it
// modally under the given caption.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velin {

class dlgInformation : public QWidget {
    Q_OBJECT
public:
    explicit dlgInformation(QWidget* parent = nullptr);
    ~dlgInformation() override;

    QLabel* picInformation = nullptr;
    QLabel* lblText = nullptr; // the text area
    QPushButton* cmdOk = nullptr;

    // Prints the lines into the text area and sizes it to them.
    void PrintLines(const QStringList& lines);
    QStringList Lines() const { return lines_; }
    // The text area's size in twips, as last printed.
    double TextWidth() const { return textWidth_; }
    double TextHeight() const { return textHeight_; }

    // The owner's place and size are in twips; an empty title keeps the
    // window's own caption.
    void ShowMessage(const QString& message, const QString& title, double ownerLeft, double ownerTop, double ownerWidth,
                     double ownerHeight);

    void cmdOk_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList lines_;
    double textWidth_ = 0;
    double textHeight_ = 0;
};

dlgInformation& InformationForm();
dlgInformation* InformationFormIfLoaded();
void UnloadInformationForm();

} // namespace velin
