SOFTWARELIZENZVERTRAG

zwischen dem Hersteller der Software "Kalmora Lohnverrechnung" (im Folgenden "Hersteller")
und dem Erwerber der Nutzungsrechte (im Folgenden "Lizenznehmer").

1. Gegenstand des Vertrages
Gegenstand dieses Vertrages ist die Überlassung der Software "Kalmora Lohnverrechnung" in der
jeweiligen Jahresausgabe samt Handbuch zur Nutzung durch den Lizenznehmer.

2. Umfang der Nutzung
Der Lizenznehmer erhält ein einfaches, nicht übertragbares Recht, die Software für die eigene
Lohnverrechnung zu verwenden. Die Weitergabe, Vermietung oder Veränderung der Software ist nur
mit schriftlicher Zustimmung des Herstellers erlaubt. Eine Sicherungskopie darf angefertigt werden.

3. Pflichten des Lizenznehmers
Der Lizenznehmer prüft die Ergebnisse der Software vor ihrer Verwendung, insbesondere Abrechnungen,
Meldungen und elektronische Übermittlungen an Behörden und Versicherungsträger. Er sichert seine
Daten regelmäßig.

4. Gewährleistung
Der Hersteller gewährleistet, dass die Software im Wesentlichen der Beschreibung im Handbuch
entspricht. Gesetzliche Änderungen nach dem Erscheinen einer Jahresausgabe sind nur durch ein
Update berücksichtigt.

5. Haftung
Der Hersteller haftet nur für Vorsatz und grobe Fahrlässigkeit. Die Haftung für Datenverlust ist
auf den Aufwand beschränkt, der bei regelmäßiger Datensicherung zur Wiederherstellung nötig wäre.

6. Schlussbestimmungen
Es gilt österreichisches Recht. Sollte eine Bestimmung dieses Vertrages unwirksam sein, bleiben
die übrigen Bestimmungen davon unberührt.


ALLGEMEINE GESCHÄFTS- UND LIEFERBEDINGUNGEN

1. Lieferung
Die Software wird als Programmdatei mit Handbuch geliefert. Updates werden nach Verfügbarkeit
angeboten.

2. Preise und Zahlung
Es gelten die Preise der jeweils gültigen Preisliste. Rechnungen sind binnen 14 Tagen ohne Abzug
zahlbar.

3. Eigentumsvorbehalt
Die Nutzungsrechte gehen erst mit vollständiger Bezahlung auf den Lizenznehmer über.
