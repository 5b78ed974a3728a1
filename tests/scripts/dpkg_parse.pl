#!/usr/bin/perl
# Parses a control-style file (a Debian copyright file, say) paragraph by
# paragraph as dpkg does, with dpkg's Perl modules (Debian: dpkg-dev), and
# fails on what dpkg rejects.
#   dpkg_parse.pl FILE
use strict;
use warnings;
use Dpkg::Control::HashCore;

my $name = shift or die "usage: dpkg_parse.pl FILE\n";
open(my $fh, '<', $name) or die "$name: $!\n";
my $paragraphs = 0;
while (Dpkg::Control::HashCore->new()->parse($fh, $name)) {
  ++$paragraphs;
}
print "$name: $paragraphs paragraphs\n";
exit($paragraphs > 0 ? 0 : 1);
