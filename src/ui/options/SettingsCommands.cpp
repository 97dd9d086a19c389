/*
 * Reads and writes the settings file and the extra settings file, playing the Error sound and
 * telling the player in a message box when either fails, and runs the two option commands that ask
 * whether to save. ReadSettings has to come first: it fills WindowsFolder and SettingsPath, which
 * WriteSettings and ReadExtraSettings then use. It also copies the values as read into OnFile,
 * which every save passes to SettingsFile::Save beside the current values. A failed read ends the
 * program; a failed write only warns, and the values in memory stay in effect.
 */
#include "ui/options/SettingsCommands.h"

#include "media/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

namespace velin {

namespace {

// A Yes/No message box; callers compare the answer with Yes.
Dialogs::Answer Ask(const QString& text, Dialogs::Icon icon, const QString& title)
{
    return Platform::dialogs().MsgBox(text, Dialogs::Buttons::YesNo, icon, title);
}

// A stored folder that does not exist as written (earlier versions stored it
// lower-cased) is taken in the letter case of the folder found ignoring case,
// and the file is rewritten with it: the backup, the clear record and every
// new question are created in that real folder, not beside it in one that
// does not exist. A failed rewrite is not worth a message at startup; the
// real name is used all the same and written by the next save.
void TakeRealFolderName(Settings& settings)
{
    const QString real = Paths::ExistingFolder(settings.QuestionFolder);
    // An empty result, or one spelled exactly as stored, leaves the setting alone, so the file is
    // rewritten only when the letter case really differs.
    if (real.isEmpty() || real == settings.QuestionFolder)
        return;
    settings.QuestionFolder = real;
    // Passing false keeps the switches of sounds without a file as they stand, as the cross-line
    // save does; the result is ignored.
    SettingsFile::Save(settings.SettingsPath, settings, settings.OnFile, false);
}

} // namespace

bool ReadSettings(Settings& settings)
{
    settings.WindowsFolder = Paths::ConfigFolder();
    settings.SettingsPath = SettingsFile::Locate(settings.WindowsFolder);
    const SettingsFile::ReadStatus status = SettingsFile::Read(settings.SettingsPath, settings);
    if (status == SettingsFile::ReadStatus::Ok) {
        // Only the SettingsRecord part is copied. It is taken before the folder correction, so the
        // corrected folder differs from OnFile when that rewrite runs.
        settings.OnFile = static_cast<const SettingsRecord&>(settings);
        TakeRealFolderName(settings);
        // This is set after the correction, so the home folder carries the real letter case.
        settings.HomeFolder = settings.QuestionFolder;
        ReadExtraSettings(settings);
        return true;
    }
    // Reached on any status other than Ok. BadPath picks the "cannot read" text, and every other
    // status picks the "invalid value" text.
    Sounds().PlayEvent(SoundError);
    const QString reason = status == SettingsFile::ReadStatus::BadPath
                               ? QStringLiteral("[velin.ini]を読めません。\n")
                               : QStringLiteral("[velin.ini]の値が不正です。\n\n");
    Platform::dialogs().MsgBox(reason + QStringLiteral("　　強制終了します！"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Exclamation, QStringLiteral("初期設定値読込"));
    // EndProgram(1) ends the run; the false below only matters if it returns.
    Platform::EndProgram(1);
    return false;
}

bool WriteSettings(Settings& settings, bool resetEmptySwitches)
{
    if (SettingsFile::Save(settings.SettingsPath, settings, settings.OnFile, resetEmptySwitches))
        return true;
    Sounds().PlayEvent(SoundError);
    Platform::dialogs().MsgBox(QStringLiteral("[velin.ini]に書き込めません。\n\n") +
                                   QStringLiteral("　　変更内容はこの実行中だけ有効です。"),
                               Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("初期設定値保存"));
    return false;
}

void ReadExtraSettings(Settings& settings)
{
    settings.ExtraSettingsPath = ExtraSettings::PathIn(settings.WindowsFolder);
    // Only a Damaged result falls back to the defaults; any other result keeps what Load left in
    // Extra.
    if (settings.Extra.Load(settings.ExtraSettingsPath) == ExtraSettings::LoadResult::Damaged)
        settings.Extra = ExtraSettings();
}

bool WriteExtraSettings(Settings& settings)
{
    if (settings.Extra.Save(settings.ExtraSettingsPath))
        return true;
    Sounds().PlayEvent(SoundError);
    Platform::dialogs().MsgBox(QStringLiteral("[") + ExtraSettings::kFileName +
                                   QStringLiteral("]に書き込めません。\n\n　　変更内容はこの実行中だけ有効です。"),
                               Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("初期設定値保存"));
    return false;
}

void LineStyleCommand(Settings& settings)
{
    // The header's first character carries the style: a leading ★ means dotted cell lines with
    // solid every-fifth lines, and anything else means the reverse.
    const bool dottedCells = settings.SettingsHeader.startsWith(u'★');
    const QString now = dottedCells ? QStringLiteral("現在の線種は升目線=点線、５升毎の区切り線=実線です。")
                                    : QStringLiteral("現在の線種は升目線=実線、５升毎の区切り線=点線です。");
    if (Ask(now + QStringLiteral("\r升目の線種を現在の逆に変更しますか？"), Dialogs::Icon::None,
            QStringLiteral("升目区切り線種変更")) != Dialogs::Answer::Yes)
        return;

    // The header is swapped and the styles are derived from it at once, so the change holds for
    // this run even if the person declines to save.
    settings.SettingsHeader = dottedCells ? SettingsFile::kSolidCellsHeader : SettingsFile::kDottedCellsHeader;
    SettingsFile::ApplyHeaderStyles(settings);
    const QString change = dottedCells ? QStringLiteral("升目線種を実線に、５升目毎の区切り線を点線に変更します。")
                                       : QStringLiteral("升目線種を点線に、５升目毎の区切り線を実線に変更します。");
    if (Ask(QStringLiteral("変更線種は次の問題から有効です。\r") + change +
                QStringLiteral("\r変更内容をファイルに保存しますか？(保存しないと終了時に変更内容は失われます。)"),
            Dialogs::Icon::None, QStringLiteral("升目区切り線種情報保存")) == Dialogs::Answer::Yes)
        WriteSettings(settings);
}

void AskSaveCrossLine(Settings& settings)
{
    // The cross-line switch has already been changed by the caller; this only decides whether the
    // file gets it.
    if (Ask(QStringLiteral("次回パズルより有効となります。変更内容をファイルに保存しますか？\r\n"
                           "保存しないと終了時に変更内容は失われます。"),
            Dialogs::Icon::Question, QStringLiteral("クロスライン[有・無]変更結果保存")) == Dialogs::Answer::Yes)
        WriteSettings(settings, false);
}

} // namespace velin
