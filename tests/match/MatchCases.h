/*
 * Supplies constant rows to parameterized tests, one test for each row. A row carries its texts,
 * its options and the expected outcome, and the test converts the texts from UTF-8 to the one-byte
 * code page before it asks the matcher. A new row can therefore use only letters that this page
 * has. The first table tells three outcomes apart for a single field, the second only yes or no
 * for a record.
 */
#pragma once
// The cases of the matching rule, in UTF-8: one field against an expression
// and the two options, and whole records of several fields. zbtool's search
// is held to the same tables.

#include <array>

#include "match/RecordMatch.h"

// The name becomes part of the GoogleTest name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct TMatchCase {
  const char* name;
  const char* expression;
  const char* field;
  bool matchCase;
  bool wholeWords;
  // Absent means the expression occurs nowhere in the field. NoMatch means it occurs, but no
  // occurrence is a whole word, so it needs wholeWords.
  TFieldVerdict verdict;
};

// Traced for "aa" in "aaa aa": position 0 fails on the 'a' behind it, position 1 on the 'a' before
// it, and position 4 has a blank before it and the field's end behind it, so the verdict is Match.
inline constexpr TMatchCase MatchCases[] = {
    {"ExactCaseTellsArtFromArt", "art", "Kunst-Art", true, true, TFieldVerdict::Absent},
    {"WordAfterHyphen", "art", "Kunst-Art", false, true, TFieldVerdict::Match},
    {"ExactCaseWordAfterHyphen", "Art", "Kunst-Art", true, true, TFieldVerdict::Match},
    {"WholeFieldIsAWord", "Kunst", "Kunst", false, true, TFieldVerdict::Match},
    {"LaterOccurrenceIsAWord", "art", "Karte art", false, true, TFieldVerdict::Match},
    {"LaterOfThreeIsAWord", "art", "Bart Karte (art)", false, true, TFieldVerdict::Match},
    {"NoOccurrenceIsAWord", "art", "Bart Karte Artig", false, true, TFieldVerdict::NoMatch},
    {"OverlappingOccurrences", "aa", "aaa aa", false, true, TFieldVerdict::Match},
    {"PartOfAWordWithoutWholeWords", "art", "Karte art", false, false, TFieldVerdict::Match},
    {"WordGoesOn", "art", "Artig", false, true, TFieldVerdict::NoMatch},
    {"Guillemets", "art", "«Art»", false, true, TFieldVerdict::Match},
    {"UnderscoreAndApostrophe", "art", "x_art'", false, true, TFieldVerdict::Match},
    {"WordBeginsEarlier", "art", "Bart", false, true, TFieldVerdict::NoMatch},
    {"UmlautCapitals", "ärzte", "ÄRZTE", false, false, TFieldVerdict::Match},
    {"UmlautCapitalAtTheStart", "ärzte", "Ärzte und Kliniken", false, true, TFieldVerdict::Match},
    {"SmallUmlautFindsCapital", "öl", "Öl", false, true, TFieldVerdict::Match},
    {"CapitalUmlautFindsSmall", "ÜBER", "über", false, false, TFieldVerdict::Match},
    {"UmlautsExactCase", "ärzte", "Ärzte", true, false, TFieldVerdict::Absent},
    {"CaronAndLigatures", "šœž", "ŠŒŽ", false, false, TFieldVerdict::Match},
    {"YWithDiaeresis", "ÿ", "Ÿ", false, false, TFieldVerdict::Match},
    {"AccentsStayApart", "e", "é", false, false, TFieldVerdict::Absent},
    {"SharpSIsNotSS", "ß", "SS", false, false, TFieldVerdict::Absent},
    {"TimesIsNotDivided", "×", "÷", false, false, TFieldVerdict::Absent},
    {"CaseIgnored", "Arzt", "arzt", false, false, TFieldVerdict::Match},
    {"CapitalsFindAWord", "ARZT", "Der Arzt", false, true, TFieldVerdict::Match},
    {"ExactCaseDiffers", "Arzt", "arzt", true, false, TFieldVerdict::Absent},
    {"BlankIsText", " ", "a b", false, false, TFieldVerdict::Match},
    {"EmptyField", "a", "", false, false, TFieldVerdict::Absent},
    {"LongerThanTheField", "langer Ausdruck", "lang", false, false, TFieldVerdict::Absent},
};

// A record of six fields (UTF-8) and whether it matches with every field
// chosen.
struct TRecordMatchCase {
  const char* name;
  const char* expression;
  // There is no member for exact case: the test runs these rows with case ignored.
  bool wholeWords;
  // Entry 0 is field 1 of the record. Write all six, with "" for an empty field, since a left-out
  // entry would be a null pointer.
  std::array<const char*, 6> fields;
  bool matches;
};

inline constexpr TRecordMatchCase RecordMatchCases[] = {
    {"LaterFieldHoldsTheWord", "art", true, {"Karte", "art", "", "", "", ""}, true},
    {"PartOfAWordInEveryField", "art", true, {"Karte", "Bart", "Artig", "", "", "Smart"}, false},
    {"LastFieldHoldsTheWord", "öl", true, {"Ölkrise", "Erdöl", "", "", "", "Öl"}, true},
    {"NoFieldHoldsIt", "art", false, {"Kunst", "Bild", "", "", "", ""}, false},
};
