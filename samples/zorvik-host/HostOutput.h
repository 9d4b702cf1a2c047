#pragma once

#include <string>
#include <vector>

// The host's log: one line per record on stdout, fields separated by tabs,
// UTF-8. Tabs, line ends and backslashes inside a field are escaped as \t,
// \n, \r and \\ so that every record stays one line.
namespace HostOutput {

std::string Field(const wchar_t* text);
// Writes the fields joined by tabs and a line end, unbuffered.
void WriteRecord(const std::vector<std::string>& fields);

}  // namespace HostOutput
