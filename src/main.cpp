/*
 * Hands the arguments and the build's test flag to run_app, which does not return.
 */
#include "lib/host.h"

int main(int argc, char** argv) { run_app(argc, argv, ORVELLO_TEST_BUILD != 0); }
