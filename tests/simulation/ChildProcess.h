#pragma once
// Runs part of a test in a child process: to set limits or drop privileges without touching
// the test program, and to see whether the code under test survives them.
#include <functional>
#include <string>

// The child runs the body and hands back its text: empty when everything held. A child that
// does not end normally gives a text that says how it ended. With asOrdinaryUser the child
// runs as "nobody" when the tests run as root, so that file permissions apply.
std::string InChildProcess(const std::function<std::string()>& body, bool asOrdinaryUser = false);
