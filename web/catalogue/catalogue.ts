import type { CatalogueClient } from "./catalogueClient";
import { demoCatalogue } from "./demoCatalogue";
import { createHttpCatalogue } from "./httpCatalogue";
import { serviceConfig } from "./serviceConfig";

/** The one source of catalogue data for the life of the page: the catalogue
 *  API when its address is built in, else the demo catalogue. */
export const catalogue: CatalogueClient =
  serviceConfig.apiUrl !== "" ? createHttpCatalogue(serviceConfig.apiUrl) : demoCatalogue;
