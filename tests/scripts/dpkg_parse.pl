#!/usr/bin/perl
# Parses a control-style file (a Debian copyright file, say) paragraph by
# paragraph as dpkg does, and fails on what dpkg rejects. Exits 77 where
# dpkg's Perl modules (Debian: dpkg-dev) are not installed.
#   dpkg_parse.pl FILE
use strict;
use warnings;

eval { require Dpkg::Control::HashCore; 1 } or do {
  print "Dpkg::Control::HashCore is not installed (Debian: dpkg-dev)\n";
  exit 77;
};
my $name = shift or die "usage: dpkg_parse.pl FILE\n";
open(my $fh, '<', $name) or die "$name: $!\n";
my $paragraphs = 0;
while (Dpkg::Control::HashCore->new()->parse($fh, $name)) {
  ++$paragraphs;
}
print "$name: $paragraphs paragraphs\n";
exit($paragraphs > 0 ? 0 : 1);
