#pragma once
// The program's command numbers: what the accelerator table gives, what the
// main window's controls notify, and what the table and manual windows answer
// while they are active. Each is named after the main window's operation; a
// button shares its number with the command that forwards to it.

#include <cstdint>

constexpr uint16_t CmdUndoField = 5;
constexpr uint16_t CmdFetchFromPrevious = 6;
constexpr uint16_t CmdFetchFromNext = 7;
constexpr uint16_t CmdSwitchSet = 9;
constexpr uint16_t CmdConfirmField = 13;
constexpr uint16_t CmdFieldBack = 14;
constexpr uint16_t CmdConfirmAndAddRecord = 15;
constexpr uint16_t CmdDiscardEdits = 27;
constexpr uint16_t CmdInfoSystemMenu = 50;  // the system-menu entry

constexpr uint16_t CmdLoadCollection = 100;
constexpr uint16_t CmdSaveCollection = 110;
constexpr uint16_t CmdPrintRecords = 120;
constexpr uint16_t CmdOpenManual = 130;
constexpr uint16_t CmdShowInfoBox = 140;  // a command only, no control has it
constexpr uint16_t CmdShowTable = 145;
constexpr uint16_t CmdEndProgram = 150;

namespace commands {

// The edit field of field n = 1..6, and the command that focuses it.
constexpr uint16_t CmdField(int n) { return static_cast<uint16_t>(200 + 10 * (n - 1)); }

}  // namespace commands

// 300 and 310 as commands move the focus between the fields first; 305 and
// 315 go to the button at once.
constexpr uint16_t CmdPreviousRecord = 300;
constexpr uint16_t CmdPreviousRecordButton = 305;
constexpr uint16_t CmdNextRecord = 310;
constexpr uint16_t CmdNextRecordButton = 315;
constexpr uint16_t CmdTenRecordsBack = 320;
constexpr uint16_t CmdTenRecordsForward = 330;
constexpr uint16_t CmdFirstRecord = 340;
constexpr uint16_t CmdLastRecord = 350;
constexpr uint16_t CmdAddRecord = 360;
constexpr uint16_t CmdDeleteCurrentRecord = 370;
constexpr uint16_t CmdSelectCurrentRecord = 375;
constexpr uint16_t CmdSearchRecords = 380;
constexpr uint16_t CmdSortRecords = 390;

namespace commands {

// Category c = 1..6.
constexpr uint16_t CmdSelectCategory(int c) { return static_cast<uint16_t>(400 + 10 * (c - 1)); }
constexpr uint16_t CmdLoadCategoryFile(int c) { return static_cast<uint16_t>(600 + 10 * (c - 1)); }
// The field-name dialog of field n = 1..6, the keyboard's double click on
// its row.
constexpr uint16_t CmdFieldName(int n) { return static_cast<uint16_t>(700 + 10 * (n - 1)); }

}  // namespace commands
