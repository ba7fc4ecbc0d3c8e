// The five conversions of the Convert menu. Each picks its file in the file
// selector, writes into the current directory (a new file beside any old
// one, renamed over it only when whole) and ends with a line naming what
// it wrote, or why it wrote nothing.
#pragma once

namespace shell {

void TextVariableToPcText();      // NAME.92T -> NAME.txt
void PcTextToTextVariable();      // file.TXT -> NAME.92T, the name asked
void GroupToVariableFiles();      // file.92G -> one variable file per entry
void VariableFilesToGroup();      // the variable files marked -> NAME.92G
void GroupedFileToVariableFiles();  // file.92_ -> the files its receive would have stored

}  // namespace shell
