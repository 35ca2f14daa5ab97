#!/usr/bin/env bash
# Stands in for a test that cannot hold under Wine: says why, and tells the
# test runner it was skipped.
echo "skipped under Wine: $1"
exit 77
