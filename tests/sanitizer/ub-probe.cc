// Meets undefined behaviour on purpose. In a sanitizer build the report must end the process with
// a failure, so that a test meeting such behaviour fails; the test that runs this expects failure.

#include <climits>
#include <cstdio>

int main(int argc, char**)
{
    int value = INT_MAX - 1;
    value += argc; // INT_MAX
    value += argc; // overflows
    std::printf("carried on past undefined behaviour (%d)\n", value);
    return 0;
}
