// Typed or pasted text that has no Windows-1251 form becomes "?" as it enters
// an editor, so that the user sees what the program will process.
#pragma once

class QTextDocument;

namespace slovomol {

// Replaces such characters in the range just changed; line and paragraph
// breaks stay.
void ReplaceCharactersWithoutCp1251Form(QTextDocument& document, int position, int added);

// Keeps a document free of such characters from now on.
void KeepCp1251Only(QTextDocument& document);

}  // namespace slovomol
