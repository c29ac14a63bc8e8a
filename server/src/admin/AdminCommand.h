// `tarnwick-server admin ...`: the operator's hand on the boards, on either store.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace server {

// `arguments` follow the word "admin". Returns the exit code: 0 done, 1 the store failed,
// 2 a bad command line.
int RunAdmin(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string AdminUsage();

}  // namespace server
